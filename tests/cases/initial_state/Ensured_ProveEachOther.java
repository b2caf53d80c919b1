// run: -usedp z3:TimeOut=2
// expect: failed
// why: two false ensured invariants must not prove each other
// prints: Claim

class First {
    public static int x;
    /*: public ensured invariant Claim: "False"; */
}

class Second {
    /*: public ensured invariant Claim: "False"; */
}
