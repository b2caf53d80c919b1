// run: -method W.m -usedp z3
// run: -class W -usedp z3
// run: -method Self.m -usedp z3
// expect: failed
// why: every method assumes the public invariants of every class, and the invariants of its own class, each of them false without any fact about null
// prints: is not shown to hold in the initial state
// never-prints: SUCCEEDED

class W {
    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x;
    }
}

class Q {
    /*: public invariant NoNull: "ALL (x::obj). x ~= null"; */
}

class Self {
    public Self next;
    /*: invariant NullNotNull: "null ~= null";
        invariant Differs: "EX (x::obj). x..Self.next ~= x..Self.next";
        invariant Less: "~ (~ (2 < 2))"; */

    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x;
    }
}
