// run: -method C.run -commute C.x -timeout 60 -usedp z3
// expect: verified
// why: a precondition that can hold but is not proved gives only a warning
// prints: Commute: 2 and 2 assertions failed
class C {
    public static int x;
    public static void add(int v) /*: requires "0 < v" modifies x ensures "x = old x + v" */ { x = x + v; }
    public static void run() /*: modifies x ensures "True" */ { add(1); add(2); }
}
