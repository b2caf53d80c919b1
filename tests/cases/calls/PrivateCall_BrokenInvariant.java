// run: -usedp z3:TimeOut=2
// expect: failed
// why: a private method assumes the ensured invariant while its caller has broken it
// prints: check_Precondition

class PrivateCall {
    public static int n;
    /*: public ensured invariant Natural: "0 <= n"; */

    private static void check() {
        //: assert "0 <= n";
    }

    public static void reset()
    /*: modifies n ensures "n = 0" */
    {
        n = -1;
        check();
        n = 0;
    }
}
