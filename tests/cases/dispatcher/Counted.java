// run: -method Counted.m -usedp z3
// run: -method Counted.m -usedp z3 z3 test_valid
// run: -method Counted.m -maxvcpar 4 -usedp z3
// run: -method Counted.m -maxvcpar 2 -noconcurrency -usedp z3
// run: -method Counted.m -tryHard -usedp z3
// expect: failed
// why: the summary counts each sequent once, however the provers are listed and run
// prints: Verified 0 of 1 methods and 3 of 4 sequents.
// never-prints: Unknown prover

class Counted {
    public static void m(int a, int b)
    /*: requires "a < b"
        ensures "a < b & a < b + 1 & a + 1 < b & a <= b" */
    {
    }
}
