// run: -fenwa -method Flow.afterLoopThatNeverRepeats -usedp z3
// run: -fenwa -method Flow.emptyBody -usedp z3
// run: -fenwa -norefine -method Flow.emptyBody -usedp z3
// run: -fenwa -abstractfinal -method Flow.afterGivenInvariant -usedp z3
// run: -fenwa -norefine -abstractfinal -method Flow.failsInGivenLoop -usedp z3
// run: -fenwa -abstractfinal -method Flow.breaksGivenInvariant -usedp z3
// run: -fenwa -method Flow.countsFromBelow -usedp z3
// expect: refused or failed
// prints: (b) (b) (b) (b) (b)
// why: each method fails in a state that a careless fixed point would drop

class Flow {
    public static boolean flag;

    public static void afterLoopThatNeverRepeats(int n)
    /*: ensures "False" */
    {
        int i = 0;
        while (i < n) { i = i + 1; }
        while (n < n) { i = 0; }
    }

    public static int emptyBody(boolean b)
    /*: ensures "result = 1" */
    { while (b) {} return 0; }

    public static int afterGivenInvariant(int n)
    /*: requires "0 <= n" ensures "result = 0" */
    {
        int j = 0;
        while /*: inv "j <= n" */ (j < n) { j = j + 1; }
        int i = 0;
        while (i < n) { i = i + 1; }
        return j;
    }

    // What holds at the exit, `done`, must not be assumed where the invariant is checked.
    public static boolean failsInGivenLoop(int n)
    /*: ensures "result" */
    {
        boolean done = true;
        int i = 0;
        while (i < n) { i = i + 1; }
        while /*: inv "done" */ (0 < i) { done = false; }
        return done;
    }

    // Only a return leads to the exit: what holds there, `flag`, must not be assumed at the end of
    // a body whose invariant is checked.
    public static void breaksGivenInvariant(int n)
    /*: modifies flag ensures "flag" */
    {
        flag = true;
        int i = 0;
        while (i < n) { i = i + 1; }
        while /*: inv "flag" */ (0 < i) { flag = false; }
    }

    public static int countsFromBelow(int n)
    /*: ensures "result = n" */
    { int i = 0; while (i < n) { i = i + 1; } return i; }
}
