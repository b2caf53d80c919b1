// run: -usedp z3
// expect: verified
// why: the twin of the Definitions_ cases, each of which gets one definition or initial value wrong

class Definitions {
    private static int n;
    /*: public static specvar twice :: int;
        vardefs "twice == n + n";
        public constdefs "step == 3";
        public static ghost specvar start :: int = "step";
        invariant "start = 3"; */

    public static void advance()
    /*: modifies twice ensures "twice = old twice + 2" */
    {
        n = n + 1;
    }
}

class Counter {
    private static int k;
    /*: public static specvar twice :: int;
        vardefs "twice == k + k"; */
}
