// run: -method Holder._INIT -usedp z3:TimeOut=2
// expect: failed
// why: the ensured invariants of interfaces are assumed everywhere, so they must not prove each other
// prints: Claim

interface First {
    /*: public ensured invariant Claim: "False"; */
}

interface Second {
    /*: public ensured invariant Claim: "False"; */
}

class Holder {
    public static void run() {
    }
}
