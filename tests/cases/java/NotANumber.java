// run: -usedp z3:TimeOut=2
// expect: refused
// why: NaN differs from itself
// prints: floating-point

class NotANumber {
    public static boolean m(double d) /*: ensures "result" */ {
        return d == d;
    }
}
