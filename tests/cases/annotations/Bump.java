// run: -usedp z3
// expect: verified
// why: the twin of the Bump_ cases, each of which gets one name of its contract or code wrong

class Bump {
    static int n;

    static void bump()
    /*: modifies n
        ensures "n = old n + 1" */
    {
        n = n + 1;
    }

    static int twice(Bump b)
    /*: requires "b ~= null"
        ensures "result = 2 * n" */
    {
        return Bump.n + n;
    }

    static int count(int k)
    /*: requires "0 <= k"
        ensures "result = k" */
    {
        int i = 0;
        while /*: inv "0 <= i & i <= k" */ (i < k) {
            i = i + 1;
        }
        return i;
    }
}
