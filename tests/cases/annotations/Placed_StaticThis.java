// run: -usedp z3
// expect: refused
// why: the definition of a static variable has no object for 'this' to be; told at the definition
// prints: Placed_StaticThis.java, line 13: The definition of the static variable Placed.total refers to 'this'
// prints: There were 1 warnings.

class Placed {
    private int n;
    private static int count;
    /*: public specvar size :: int;
        vardefs "size == n";
        public static specvar total :: int;
        vardefs "total == count + this..n"; */

    public static int pick(int a)
    /*: ensures "result = a" */
    {
        int r = a;
        if (0 < a) {
            //: assert "0 < a";
        }
        return r;
    }

    public static void reset()
    /*: modifies total ensures "total = 0" */
    {
        count = 0;
    }
}
