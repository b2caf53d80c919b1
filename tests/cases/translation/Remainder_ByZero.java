// run: -timeout 3 -usedp z3
// expect: failed
// why: x % 0 throws
// prints: division by zero

class Remainder {
    public static int of(int x, int y)
    /*: requires "0 <= y" ensures "True" */
    {
        return x % y + x % 2;
    }
}
