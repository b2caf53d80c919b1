// run: -method Cases.either -tryHard -usedp test_valid
// run: -method Cases.either -tryHard -maxvcpar 4 -usedp test_valid
// expect: verified
// why: -tryHard proves a sequent case by case, in parallel copies too
// prints: Verified 1 of 1 methods and 2 of 2 sequents.

class Cases {
    static void either(int a, boolean b)
    /*: requires "(b & a = 1) | (~b & a = 1)"
        ensures "True" */
    {
        /*: assert "a = 1" */
    }
}
