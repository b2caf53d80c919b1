// run: -usedp z3
// expect: verified
// why: an array may be empty

class ArraySize {
    public static Object[] make(int n)
    /*: requires "0 <= n" ensures "result..Array.length = n" */
    {
        return new Object[n];
    }
}
