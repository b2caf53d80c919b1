// run: -usedp z3
// expect: verified
// why: a class may rest on the ensured invariant of another in the initial state

class First {
    public static int x;
    /*: public ensured invariant Claim: "0 <= x"; */
}

class Second {
    /*: invariant Uses: "0 <= First.x"; */
}
