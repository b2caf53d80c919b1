// run: -method C.run -commute C.x -noinlining -usedp z3
// expect: failed
// why: x depends on the order through g, which is not compared
// prints: The update sections of C.copy and C.copy do not commute.
class C {
    public static int x;
    public static int g;
    public static void copy() /*: modifies x ensures "x = g" */ { x = g; }
    public static void set(int v) /*: modifies g ensures "g = v" */ { g = v; }
    public static void run() /*: modifies x, g ensures "True" */ { set(1); copy(); }
}
