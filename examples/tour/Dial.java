// run: -class Dial -usedp z3
// expect: verified
// why: an invariant guarded against null, a constant, and a private method that cites the invariant
class Dial {
    private int position;

    /*: public static specvar TOP :: int;
        public constdefs "TOP == 10";

        public specvar level :: int;
        vardefs "level == position";

        invariant InRange: "this ~= null --> 1 <= position & position <= TOP"; */

    public Dial()
    /*: modifies level ensures "level = 1" */
    {
        position = 1;
    }

    public void turnUp()
    /*: modifies level ensures "old level <= level & level <= TOP" */
    {
        if (position < 10) {
            step();
        }
    }

    private void step()
    /*: requires "theinvs & position < TOP"
        modifies position, level
        ensures "theinvs & position = old position + 1" */
    {
        position = position + 1;
    }
}
