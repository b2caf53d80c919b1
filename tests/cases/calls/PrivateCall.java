// run: -usedp z3
// expect: verified
// why: the invariants that a private method assumes hold where it is called

class PrivateCall {
    public static int n;
    /*: public ensured invariant Natural: "0 <= n"; */

    private static void check() {
        //: assert "0 <= n";
    }

    public static void reset()
    /*: modifies n ensures "n = 0" */
    {
        n = 1;
        check();
        n = 0;
    }
}
