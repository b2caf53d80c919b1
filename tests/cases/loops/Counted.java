// run: -usedp z3
// expect: verified
// why: the twin of Counted_NotAnInvariant, whose loop comment holds no invariant

class Counted {
    public static int count()
    /*: ensures "result = 3" */
    {
        int i = 0;
        while /*: inv "0 <= i & i <= 3" */ (i < 3) {
            i = i + 1;
        }
        return i;
    }
}
