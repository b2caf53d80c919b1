// run: -class Ring -usedp z3
// run: -method Ring.next -usedp z3
// run: -method Ring.next -usedp mona
// run: -method Ring.next -usedp z3 mona
// run: -method Ring.next
// expect: failed
// why: null's fields are null, and what holds of all objects holds of null, so each invariant holds nowhere and every method would assume False; MONA proves the negation of the first alone
// prints: line 15: The invariant NullMoves of Ring is not shown to hold in the initial state, where null is the only object, so the methods that assume it may rest on a contradiction, and none of them is verified.
// prints: line 16: The invariant NoLoop of Ring is not shown to hold in the initial state
// never-prints: write it as
// never-prints: SUCCEEDED

class Ring {
    public Ring succ;
    /*: invariant NullMoves: "null..succ ~= null";
        invariant NoLoop: "ALL (x::obj). x..succ ~= x"; */

    static int next(int x)
    /*: ensures "result = x" */
    {
        return x + 1;
    }
}
