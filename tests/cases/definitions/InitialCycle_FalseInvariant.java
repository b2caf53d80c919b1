// run: -resilient -usedp z3
// expect: failed
// why: initial values that refer to themselves would make the initial state contradictory; -resilient leaves them out, so a false invariant is not proved
// prints: InitialCycle_FalseInvariant.java, line 11: Cyclic definition of InitialCycle.a
// prints: InitialCycle_FalseInvariant.java, line 12: Cyclic definition of InitialCycle.b
// prints: InitialCycle_FalseInvariant.java, line 13: Cyclic definition of InitialCycle.c
// prints: All provers failed on proof obligation: 'Hundred'

class InitialCycle {
    private static int n;
    /*: public ghost specvar a :: int = "this..a + 1";
        public static ghost specvar b :: int = "InitialCycle.c";
        public static ghost specvar c :: int = "InitialCycle.b + 1";
        invariant Hundred: "n = 100"; */

    public static void stay()
    {
    }
}
