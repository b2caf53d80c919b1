// run: -method Flag.m -usedp z3
// run: -method Flag.m
// run: -class Flag -usedp z3
// run: -method Nulls.m -usedp z3
// run: -class Nulls -usedp z3
// expect: verified
// why: guarded by this ~= null, or said only of objects other than null, each invariant holds initially through its definition

class Flag {
    public Flag next;
    /*: specvar linked :: bool;
        vardefs "linked == (next ~= null)";
        invariant Linked: "this ~= null --> linked"; */

    int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}

class Nulls {
    public Nulls next;
    /*: static specvar nulls :: objset;
        vardefs "nulls == {x. x : Object.alloc & x : Nulls & x ~= null & x..Nulls.next = null}";
        invariant Empty: "nulls = {}"; */

    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}
