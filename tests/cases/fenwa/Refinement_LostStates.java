// run: -fenwa -method Flow.leavesAtOnce -usedp z3
// run: -fenwa -method Flow.takesElseBranch -usedp z3
// run: -fenwa -method Flow.takesThenBranch -usedp z3
// run: -fenwa -method Flow.failsInThirdRound -usedp z3
// run: -fenwa -method Flow.coveredByLaterSibling -usedp z3
// expect: refused or failed
// prints: (b) (b) (b) (b) (b)
// why: each method fails in a state that must survive the refinement of the tree

class Flow {
    public static int x;

    // The assertions force a refinement below the first visit of the loop.
    public static int leavesAtOnce(int n, boolean start)
    /*: ensures "result = 1" */
    {
        boolean more = start;
        int i = 0;
        int entered = 0;
        while (more) {
            entered = 1;
            i = i + 1;
            more = i < n;
            //: assert "0 < i";
        }
        return entered;
    }

    public static int takesElseBranch(int n, boolean c)
    /*: ensures "result = 0" */
    {
        int y;
        if (c) y = 0; else y = 1;
        int i = 0;
        while (i < n) { i = i + 1; /*: assert "0 < i"; */ }
        return y;
    }

    public static int takesThenBranch(int n, boolean c)
    /*: ensures "result = 1" */
    {
        int y;
        if (c) y = 0; else y = 1;
        int i = 0;
        while (i < n) { i = i + 1; /*: assert "0 < i"; */ }
        return y;
    }

    public static void failsInThirdRound(int n)
    /*: modifies x ensures "x = old x" */
    {
        int i = 0;
        while (i < n) { if (i == 2) x = x + 1; i = i + 1; }
    }

    // The then-branch is covered by the newer else-branch until a failure one round deeper
    // refines the else-branch, after which the then-branch must be explored.
    public static int coveredByLaterSibling(int n, boolean c)
    /*: ensures "True" */
    {
        int y;
        if (c) y = 0; else y = 1;
        int z = 1;
        int i = 0;
        while (i < n) {
            //: assert "z = 1";
            z = y;
            i = i + 1;
        }
        return z;
    }
}
