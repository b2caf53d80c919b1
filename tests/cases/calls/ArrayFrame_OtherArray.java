// run: -usedp z3:TimeOut=2
// expect: failed
// why: the array frame says nothing of the array that the callee declares
// prints: ProcedureEndPostcondition

class ArrayFrame {
    public static void store(Object[] a, Object x)
    /*: requires "a ~= null & 0 < a..Array.length" modifies "a..Array.arrayState"
        ensures "a.[0] = x & old (a : Array)" */
    {
        a[0] = x;
    }

    public static void client(Object[] a, Object[] b, Object x)
    /*: requires "a ~= null & b ~= null & 0 < a..Array.length & 0 < b..Array.length"
        modifies "a..Array.arrayState" ensures "b.[0] = old (b.[0])" */
    {
        store(a, x);
    }
}
