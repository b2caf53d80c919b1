// run: -timeout 3 -usedp z3
// expect: failed
// why: the nearest declaration hides the others, so Caller calls Hiding.one

class InheritedStaticCall_Hidden {
    public static int one() /*: ensures "result = 1" */ { return 1; }
}

class Hiding extends InheritedStaticCall_Hidden {
    public static int one() /*: ensures "result = 2" */ { return 2; }
}

class Caller extends Hiding {
    public static int m() /*: ensures "result = 1" */ { return one(); }
}
