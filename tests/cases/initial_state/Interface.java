// run: -usedp z3
// run: -class Interface -usedp z3
// expect: verified
// why: the invariants of an interface, ensured ones too, hold initially

interface Limits {
    /*: public static ghost specvar level :: int = "1" */
    /*: invariant Raised: "0 < level" */
    /*: public ensured invariant Kept: "level <= 1" */
}

class Interface {
    public static void run() {
        //: assert "0 < Limits.level";
    }
}
