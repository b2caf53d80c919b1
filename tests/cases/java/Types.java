// run: -usedp z3
// expect: verified
// why: int, boolean, the program's classes and arrays of objects are what Types_Unsupported.java should have used

class Types {
    public static int twice(int x)
    /*: ensures "result = 2 * x" */
    {
        return x + x;
    }

    public static boolean isNone(Types t)
    /*: ensures "result = (t = null)" */
    {
        return t == null;
    }

    public static int size(int[] a)
    /*: requires "a ~= null" ensures "result = a..Array.length" */
    {
        return a.length;
    }

    public static Object first(Object[] a)
    /*: requires "a ~= null & 0 < a..Array.length" ensures "result = a.[0]" */
    {
        return a[0];
    }
}
