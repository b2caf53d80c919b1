// run: -method TargetBeforeCall.element -timeout 3 -usedp z3
// run: -method TargetBeforeCall.receiver -timeout 3 -usedp z3
// expect: failed
// why: Java finds the array, index and receiver of an assignment before it calls the right side
// prints: ProcedureEndPostcondition
// never-prints: preserved

class TargetBeforeCall {
    public static int s;
    public static TargetBeforeCall g;
    public int f;

    private static Object next() /*: modifies s ensures "s = old s + 1 & result = null" */ {
        s = s + 1;
        return null;
    }

    private static int retarget(TargetBeforeCall y) /*: modifies g ensures "g = y & result = 1" */ {
        g = y;
        return 1;
    }

    public static void element(Object[] a, Object o)
    /*: requires "a ~= null & 2 <= a..Array.length & o ~= null"
        modifies s, "Array.arrayState"
        ensures "a.[0] = o" */
    {
        s = 0;
        a[0] = o;
        a[s] = next();
    }

    public static void receiver(TargetBeforeCall x, TargetBeforeCall y)
    /*: requires "x ~= null & y ~= null & x ~= y"
        modifies g, "TargetBeforeCall.f"
        ensures "y..TargetBeforeCall.f = 1" */
    {
        y.f = 0;
        g = x;
        g.f = retarget(y);
    }
}
