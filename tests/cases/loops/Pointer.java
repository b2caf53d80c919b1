// run: -usedp z3
// expect: verified
// why: a Java variable that a loop assigns still holds an allocated object

class Pointer {
    public static void spin(int n, Object x)
    /*: ensures "True" */
    {
        Object p = null;
        int i = 0;
        while /*: inv "True" */ (i < n) {
            p = x;
            i = i + 1;
        }
        //: assert "p : Object.alloc";
    }
}
