// run: -usedp z3:TimeOut=2
// expect: failed
// why: a public method may change the private state without declaring it
// prints: Kept

class OwnMethod {
    private static int uses;
    public static int level;
    public static int untouched;
    /*: public static specvar limit :: int;
        vardefs "limit == untouched + 1"; */

    public static void raise()
    /*: modifies level ensures "level = old level + 1" */
    {
        uses = uses + 1;
        level = level + 1;
    }

    public static void raiseTwice()
    /*: modifies level ensures "level = old level + 2" */
    {
        raise();
        raise();
        //: assert Kept: "uses = old uses";
    }
}
