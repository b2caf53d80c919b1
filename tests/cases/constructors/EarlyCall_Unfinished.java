// run: -usedp z3:TimeOut=2
// expect: failed
// why: the public method relies on the invariant of an object that is not finished
// prints: check_Precondition

class EarlyCall {
    private int n;
    /*: invariant Set: "this ~= null --> 0 < n"; */

    public EarlyCall() {
        check();
        n = 1;
    }

    public void check() {
        //: assert "0 < n";
    }
}
