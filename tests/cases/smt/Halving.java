// run: -class Halving -usedp z3
// run: -class Halving -usedp cvcl
// expect: verified
// why: division and remainder truncate towards zero, as in Java

class Halving {
    public static int half(int x)
    /*: requires "x = -7"
        ensures "result = -3" */
    {
        return x / 2;
    }

    public static int lastBit(int x)
    /*: ensures "-1 <= result & result <= 1 & (0 <= x --> 0 <= result)" */
    {
        return x % 2;
    }
}
