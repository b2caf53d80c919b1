// run: -usedp z3
// expect: refused
// why: a constant and an initial value that name what does not exist
// prints: Definitions_Unknown.java, line 12: Could not resolve identifier m, constdef Definitions.step in class Definitions
// prints: Definitions_Unknown.java, line 13: Could not resolve identifier steps, in the initial value of abstract variable Definitions.start in class Definitions
// prints: There were 2 warnings.

class Definitions {
    private static int n;
    /*: public static specvar twice :: int;
        vardefs "twice == n + n";
        public constdefs "step == m + 3";
        public static ghost specvar start :: int = "steps";
        invariant "start = 3"; */

    public static void advance()
    /*: modifies twice ensures "twice = old twice + 2" */
    {
        n = n + 1;
    }
}
