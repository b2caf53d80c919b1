// run: -maxvcpar 2 -usedp z3
// run: -usedp z3
// expect: failed
// why: shift gives 2 * x = x + 2 at x = 2, and sum x + y + 1; under -maxvcpar 2 each is a lone sequent
// prints: Verified 0 of 2 methods and 3 of 5 sequents.

class Lone {
    public static int shift(int x)
    /*: requires "2 <= x"
        ensures "result > x + 2" */
    {
        return x + x;
    }

    public static int sum(int x, int y)
    /*: requires "0 <= x & 0 <= y"
        ensures "x <= result & y <= result & result < x + y + 1" */
    {
        return x + y + 1;
    }
}
