// run: -usedp z3:TimeOut=2
// run: -class Interface -usedp z3:TimeOut=2
// expect: failed
// why: every method assumes the invariant of an interface, so it has to hold initially
// prints: Raised

interface Limits {
    /*: public static ghost specvar level :: int = "1" */
    /*: invariant Raised: "False" */
}

class Interface {
    public static void run() {
        //: assert "0 < Limits.level";
    }
}
