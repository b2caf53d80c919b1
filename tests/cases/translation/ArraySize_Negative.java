// run: -timeout 3 -usedp z3
// expect: failed
// why: new Object[-1] throws
// prints: NegativeArraySizeCheck

class ArraySize {
    public static Object[] make(int n)
    /*: requires "-1 <= n" ensures "result..Array.length = n" */
    {
        return new Object[n];
    }
}
