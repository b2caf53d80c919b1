// run: -method Link.m -usedp z3
// run: -method Link.m
// run: -class Link -usedp z3
// expect: verified
// why: invariants that hold of null in the forms that a prover sees through hold initially, and a correct method verifies under them
// never-prints: is not shown to hold in the initial state

class Link {
    public Link next;
    public Object item;
    /*: invariant NotNull: "this ~= null --> next ~: {null}";
        invariant SomeOther: "EX (y::obj). y = next & (this ~= null --> y ~= null)";
        invariant EachOther: "ALL y. y = next --> y = null | this ~= null";
        invariant Kept: "item : Object.alloc";
        invariant Picked: "item : {x. x = null | this ~= null}"; */

    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}
