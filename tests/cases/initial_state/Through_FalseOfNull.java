// run: -method Flag.m -usedp z3
// run: -method Nulls.m -usedp z3
// run: -method Stat.m -usedp z3
// run: -class Flag -usedp z3
// expect: failed
// why: each invariant is false in the initial state only through its definition, which the methods' sequents unfold, so each would assume False
// prints: is not shown to hold in the initial state
// never-prints: SUCCEEDED

class Stat {
    public static Stat next;
    /*: public static specvar succ :: obj;
        vardefs "succ == next";
        invariant Linked: "succ ~= null"; */

    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x;
    }
}

class Flag {
    public Flag next;
    /*: specvar linked :: bool;
        vardefs "linked == (next ~= null)";
        invariant Linked: "linked"; */

    int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x;
    }
}

class Nulls {
    public Nulls next;
    /*: static specvar nulls :: objset;
        vardefs "nulls == {x. x..Nulls.next = null}";
        invariant Empty: "nulls = {}"; */

    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x;
    }
}
