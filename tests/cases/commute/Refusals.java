// run: -method C.run -commute C.x -usedp z3
// run: -method C.run -commute C.x -sastvc -usedp z3
// expect: refused
// why: x_init would be taken for the initial value of x, and desugared bodies show no calls
// prints: Commutativity analysis
class C {
    static int x;
    static int x_init;
    static void copy() /*: modifies x ensures "x = x_init" */ { x = x_init; }
    static void run() /*: modifies x ensures "True" */ { copy(); }
}
