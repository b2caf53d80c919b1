// run: -usedp z3
// expect: refused
// why: a specification variable that is no ghost means nothing without a definition; told at its declaration
// prints: Placed_Undefined.java, line 10: Missing definition for non-ghost variable Placed.size in Placed spec
// prints: There were 1 warnings.

class Placed {
    private int n;
    private static int count;
    /*: public specvar size :: int;
        public static specvar total :: int;
        vardefs "total == count"; */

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
