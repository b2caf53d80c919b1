// run: -usedp z3
// expect: refused
// why: a definition and an initial value whose values are not of their variables' type
// prints: Definitions_WrongType.java, line 11: Type error; while resolving definition of abstract variable Definitions.twice in class Definitions: "twice == n < 3"
// prints: Definitions_WrongType.java, line 13: Type error; in the initial value of abstract variable Definitions.start in class Definitions: "step < 4"
// prints: There were 2 warnings.

class Definitions {
    private static int n;
    /*: public static specvar twice :: int;
        vardefs "twice == n < 3";
        public constdefs "step == 3";
        public static ghost specvar start :: int = "step < 4";
        invariant "start = 3"; */

    public static void advance()
    /*: modifies twice ensures "twice = old twice + 2" */
    {
        n = n + 1;
    }
}
