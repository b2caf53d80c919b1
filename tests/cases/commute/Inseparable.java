// run: -method C.run -commute C.x -usedp z3
// expect: refused
// why: add both updates the state and calls a method
// prints: C.add is not an update method or an invocation method.
class C {
    static int x;
    static void bump() /*: modifies x ensures "x = old x + 1" */ { x = x + 1; }
    static void add(int v) /*: modifies x ensures "x = old x + v + 1" */ { x = x + v; bump(); }
    static void run(int n) /*: modifies x ensures "True" */ { if (0 < n) { add(n); run(n - 1); } }
}
