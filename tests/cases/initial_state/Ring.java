// run: -class Ring -usedp z3
// run: -method Ring.next -usedp z3
// run: -method Ring.next
// expect: verified
// why: invariants that say of null only what the background says of it hold, and each method may assume them
// never-prints: is not shown to hold in the initial state

class Ring {
    public Ring succ;
    /*: invariant NullStays: "null..succ = null";
        invariant NoLoop: "ALL (x::obj). x ~= null --> x..succ ~= x"; */

    static int next(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}
