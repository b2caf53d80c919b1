// run: -timeout 3 -usedp z3
// expect: refused
// why: three different integers do not show that there are three different booleans
// prints: type error

class WitnessOfOtherType {
    public static void m() /*: ensures "False" */ {
        //: witness "1", "2", "3" for "EX (x::bool) y z. x ~= y & y ~= z & x ~= z"
    }
}
