// run: -resilient -method Ring.next -usedp z3
// run: -resilient -method Ring.step -usedp z3
// expect: failed
// why: -resilient leaves out an invariant that is false of null, so no method assumes False; what is left proves neither a wrong postcondition nor the invariant itself
// prints: line 11: The invariant NoLoop of Ring is false of null
// prints: 0 of 1 methods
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
