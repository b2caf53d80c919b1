// run: -usedp z3
// run: -class Interface -usedp z3
// expect: verified
// why: the invariant of an interface holds initially

interface Limits {
    /*: public static ghost specvar level :: int = "1" */
    /*: invariant Raised: "0 < level" */
}

class Interface {
    public static void run() {
        //: assert "0 < Limits.level";
    }
}
