// run: -usedp z3
// expect: refused
// why: the same wrong definition in two classes; each warning names its own class's line
// prints: Definitions_SharedText.java, line 11: Type error; while resolving definition of abstract variable Definitions.twice in class Definitions: "twice == n < 3"
// prints: Definitions_SharedText.java, line 23: Type error; while resolving definition of abstract variable Counter.twice in class Counter: "twice == n < 3"
// prints: There were 2 warnings.

class Definitions {
    private static int n;
    /*: public static specvar twice :: int;
        vardefs "twice == n < 3"; */

    public static void advance()
    /*: modifies twice ensures "True" */
    {
        n = n + 1;
    }
}

class Counter {
    private static int n;
    /*: public static specvar twice :: int;
        vardefs "twice == n < 3"; */
}
