// run: -method Counted.m -usedp z3
// run: -method Counted.m -usedp z3 -usedp z3 -usedp test_valid
// run: -method Counted.m -usedp z3 -maxvcpar 4
// run: -method Counted.m -usedp z3 -maxvcpar 2 -noconcurrency
// run: -method Counted.m -usedp z3 -tryHard
// expect: failed
// why: the summary counts each sequent once, however the provers are listed and run
// prints: Verified 0 of 1 methods and 3 of 4 sequents.

class Counted {
    public static void m(int a, int b)
    /*: requires "a < b"
        ensures "a < b & a < b + 1 & a + 1 < b & a <= b" */
    {
    }
}
