// run: -timeout 3 -usedp z3
// expect: verified
// why: the correct twins of Boxing_Refused.java, with each value of the type where it stands
class Boxing {
    public static Object keep(Object x) /*: ensures "result = x" */ {
        Object o = x;
        return o;
    }

    public static Object give(Object x) /*: ensures "result = x" */ { return x; }

    public static void store(Object[] a, Object x)
    /*: requires "a ~= null & 0 < a..Array.length"
        modifies "a..Array.arrayState"
        ensures "a.[0] = x" */
    {
        a[0] = x;
    }

    public static Object word(boolean b, Object other)
    /*: ensures "b --> result = other" */
    {
        Object r = "hi";
        if (b) {
            r = other;
        }
        return r;
    }

    public static int pick(boolean b)
    /*: ensures "result = (if b then 1 else 0)" */
    {
        int x = b ? 1 : 0;
        return x;
    }
}
