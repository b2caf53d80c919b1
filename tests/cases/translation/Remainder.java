// run: -usedp z3
// expect: verified
// why: the divisor of a remainder is not zero

class Remainder {
    public static int of(int x, int y)
    /*: requires "0 < y" ensures "True" */
    {
        return x % y + x % 2;
    }
}
