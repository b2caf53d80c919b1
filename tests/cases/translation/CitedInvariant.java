// run: -usedp z3
// expect: verified
// why: a contract cites an invariant whose variable has the name of a parameter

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
        //: assert "level = 0";
    }
}
