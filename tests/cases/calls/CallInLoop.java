// run: -class CallInLoop -usedp z3
// run: -class CallInLoop -usedp cvcl
// expect: verified
// why: the callee's frame relates two array states of which nothing else is known, not even the type
class CallInLoop {
    static int twice(int x)
    /*: ensures "result = x + x" */
    {
        return x + x;
    }

    static int passing(int limit)
    /*: modifies "Array.arrayState" ensures "limit <= result & 0 <= result" */
    {
        int i = 0;
        while /*: inv "0 <= i" */ (i < limit) {
            i = twice(i) + 1;
        }
        return i;
    }
}
