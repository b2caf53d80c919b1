// run: -timeout 3 -usedp z3
// expect: failed
// why: Java reads s before the call changes it, so the result is 1
// never-prints: preserved

class StaticOperand {
    public static int s;

    private static int inc() /*: modifies s ensures "s = old s + 1 & result = 0" */ {
        s = s + 1;
        return 0;
    }

    public static int m() /*: modifies s ensures "result = 2" */ {
        s = 1;
        return s + inc();
    }
}
