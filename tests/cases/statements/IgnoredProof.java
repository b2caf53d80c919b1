// run: -ignoreproofstatements -usedp test_valid
// expect: verified
// why: ignoring the shorthands leaves these blocks without a step, which is no error of the user's
class IgnoredProof {
    static void check(int a)
    /*: requires "0 < a" ensures "0 < a" */
    {
        { /*: bycontradiction "a ~= 0"; contradiction "a = 0"; */ }
        { /*: induct "0 <= n + n" over n :: int; cases "n = 0", "0 < n" for "0 <= n + n"; */ }
    }
}
