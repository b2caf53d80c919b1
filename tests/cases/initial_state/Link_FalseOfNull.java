// run: -method Link.m -usedp z3
// expect: failed
// why: each invariant says of null, whose reference fields are null, what the facts about null refute, in a form that only a prover sees through, so the method would assume False
// prints: line 14: The invariant NotNull of Link is not shown to hold in the initial state
// prints: line 15: The invariant SomeOther of Link is not shown to hold in the initial state
// prints: line 16: The invariant EachOther of Link is not shown to hold in the initial state
// prints: line 17: The invariant Kept of Link is not shown to hold in the initial state
// prints: line 18: The invariant Picked of Link is not shown to hold in the initial state
// never-prints: SUCCEEDED

class Link {
    public Link next;
    public Object item;
    /*: invariant NotNull: "next ~: {null}";
        invariant SomeOther: "EX (y::obj). y = next & y ~= null";
        invariant EachOther: "ALL y. y = next --> y ~= null";
        invariant Kept: "item : Object.alloc - {null}";
        invariant Picked: "item : {x. x ~= null}"; */

    static void m(int x)
    /*: ensures "x = x + 1" */
    {
    }
}
