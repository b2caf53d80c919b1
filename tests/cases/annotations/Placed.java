// run: -usedp z3
// expect: verified
// why: the twin of the Placed_ cases, each of which puts one annotation where it is wrong, and is told so at its line

class Placed {
    private int n;
    private static int count;
    /*: public specvar size :: int;
        vardefs "size == n";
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
