// run: -timeout 3 -usedp z3
// expect: failed
// why: old does not move a bound variable to the pre-state, so the goal is EX y. y ~= y

class WitnessUnderOld {
    public static int s;

    public static void m() /*: modifies s ensures "False" */ {
        s = s + 1;
        //: witness "s" for "EX y. y ~= old y"
    }
}
