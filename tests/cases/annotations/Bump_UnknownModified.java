// run: -usedp z3
// expect: refused
// why: m is declared nowhere; the warning names the line of the modifies clause, not of the comment
// prints: Bump_UnknownModified.java, line 12: Could not resolve identifier m, in modifies clause of Bump.bump
// prints: There were 1 warnings.

class Bump {
    static int n;

    static void bump()
    /*: requires "0 <= n"
        modifies m
        ensures "n = old n + 1" */
    {
        n = n + 1;
    }
}
