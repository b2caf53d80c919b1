// run: -maxvcpar 2 -usedp z3
// run: -usedp z3
// expect: verified
// why: a sequent left alone in its chunk is proved in the verifier itself, and the others in copies
// prints: Verified 2 of 2 methods and 5 of 5 sequents.

class Lone {
    public static int shift(int x)
    /*: requires "2 <= x"
        ensures "result > x + 2" */
    {
        return x + x + 1;
    }

    public static int sum(int x, int y)
    /*: requires "0 <= x & 0 <= y"
        ensures "x <= result & y <= result & result < x + y + y + 2" */
    {
        return x + y + 1;
    }
}
