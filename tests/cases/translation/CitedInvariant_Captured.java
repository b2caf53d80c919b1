// run: -timeout 3 -usedp z3
// expect: failed
// why: callers must not read the cited invariant as one about the parameter

class CitedInvariant {
    public static int level;
    //: public invariant Calm: "level = 0";

    public static void report(int level)
    /*: ensures "theinv Calm" */
    {}
}

class Client {
    public static void test() {
        CitedInvariant.report(5);
        //: assert "False";
    }
}
