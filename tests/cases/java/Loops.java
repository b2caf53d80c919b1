// run: -usedp z3
// expect: verified
// why: the while loops and assignments that the refused forms in Loops_OtherForms.java stand for

class Loops {
    public static int count(int n)
    /*: requires "0 <= n" ensures "result = n" */
    {
        int r = 0;
        int i = 0;
        while /*: inv "r = i & i <= n" */ (i < n) {
            r = r + 1;
            i = i + 1;
        }
        return r;
    }

    public static int pick(int n)
    /*: ensures "n = 1 --> result = 2" */
    {
        int r = 0;
        if (n == 1) {
            r = 2;
        }
        return r;
    }
}
