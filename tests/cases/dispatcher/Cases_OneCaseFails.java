// run: -method Cases.either -tryHard -usedp test_valid
// run: -method Cases.either -tryHard -maxvcpar 4 -usedp test_valid
// expect: failed
// why: the second case does not give a = 1
// prints: Verified 0 of 1 methods and 1 of 2 sequents.

class Cases {
    static void either(int a, boolean b)
    /*: requires "(b & a = 1) | (~b & a = 2)"
        ensures "True" */
    {
        /*: assert "a = 1" */
    }
}
