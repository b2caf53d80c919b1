// run: -timeout 3 -usedp z3
// expect: verified
// why: a static method that a class inherits is called as that of the class that declares it

class InheritedStaticCall {
    public static int count;

    public static int one() /*: ensures "result = 1" */ { return 1; }

    public static void reset() /*: modifies count ensures "count = 0" */ { count = 0; }
}

class Hiding extends InheritedStaticCall {
    public static int one() /*: ensures "result = 2" */ { return 2; }
}

class Caller extends Hiding {
    public static int sum() /*: modifies "InheritedStaticCall.count" ensures "result = 3" */ {
        reset();
        return one() + InheritedStaticCall.one();
    }

    public int qualified() /*: ensures "result = 2" */ { return Caller.one(); }
}
