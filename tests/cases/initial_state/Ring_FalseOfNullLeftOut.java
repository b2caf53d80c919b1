// run: -resilient -method Ring.next -usedp z3
// run: -resilient -method Ring.step -usedp z3
// expect: failed
// why: -resilient goes past no invariant that the initial state does not show: a method that assumes it is not verified, whatever its own proof
// prints: line 10: The invariant NoLoop of Ring is not shown to hold in the initial state
// never-prints: SUCCEEDED

class Ring {
    public Ring succ;
    /*: public invariant NoLoop: "ALL (x::obj). x..succ ~= x"; */

    public static int next(int x)
    /*: ensures "result = x" */
    {
        return x + 1;
    }

    public void step()
    {
        succ = this;
    }
}
