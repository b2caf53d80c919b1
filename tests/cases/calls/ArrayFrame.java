// run: -usedp z3
// expect: verified
// why: class names and standard identifiers under old are constants at a call

class ArrayFrame {
    public static void store(Object[] a, Object x)
    /*: requires "a ~= null & 0 < a..Array.length" modifies "a..Array.arrayState"
        ensures "a.[0] = x & old (a : Array)" */
    {
        a[0] = x;
    }

    public static void client(Object[] a, Object[] b, Object x)
    /*: requires "a ~= null & b ~= null & a ~= b & 0 < a..Array.length & 0 < b..Array.length"
        modifies "a..Array.arrayState" ensures "b.[0] = old (b.[0])" */
    {
        store(a, x);
    }
}
