// run: -usedp z3:TimeOut=2
// expect: refused
// why: the invariant rests on a precondition that the implicit call of the constructor does not meet
// prints: runs the constructor of its superclass

class Base {
    private int n;
    //: invariant "this ~= null --> n > 0"

    public Base() /*: requires "False" ensures "True" */ { }

    public int get() /*: ensures "result > 0" */ { return n; }
}

class SuperPrecondition extends Base {
    public static int m() /*: ensures "result > 0" */ {
        return new SuperPrecondition().get();
    }
}
