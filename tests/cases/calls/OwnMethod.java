// run: -usedp z3
// expect: verified
// why: a method that calls public methods of its own class keeps its frame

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
        //: assert Kept: "limit = old limit";
    }
}
