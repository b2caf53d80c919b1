// run: -usedp z3
// expect: verified
// why: a constructor calls a public method of its class once the invariant holds

class EarlyCall {
    private int n;
    /*: invariant Set: "this ~= null --> 0 < n"; */

    public EarlyCall() {
        n = 1;
        check();
        n = 1;
    }

    public void check() {
        //: assert "0 < n";
    }
}
