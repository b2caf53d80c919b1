// run: -class Ring -usedp z3
// run: -method Ring.next -usedp z3
// expect: refused
// why: null's fields are null, and what holds of all objects holds of null, so each invariant holds nowhere and every method would assume False
// prints: line 12: The invariant NullMoves of Ring is false of null, so every method of Ring would assume False.
// prints: line 13: The invariant NoLoop of Ring is false of null, so every method of Ring would assume False.
// never-prints: Write it as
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
