// run: -resilient -usedp z3
// expect: verified
// why: the twin of InitialCycle_FalseInvariant: the cyclic initial values are left out, and a true invariant still holds
// prints: 0=== Verification SUCCEEDED (modulo 3 ignored warnings).

class InitialCycle {
    private static int n;
    /*: public ghost specvar a :: int = "this..a + 1";
        public static ghost specvar b :: int = "InitialCycle.c";
        public static ghost specvar c :: int = "InitialCycle.b + 1";
        invariant Zero: "n = 0"; */

    public static void stay()
    {
    }
}
