// run: -method C.run -commute C.x -noinlining -timeout 60 -usedp z3
// expect: failed
// why: each method commutes with itself, but not with the other
// prints: C.twice and C.twice commute.
// prints: The update sections of C.twice and C.add do not commute.
class C {
    static int x;
    static void add(int v) /*: modifies x ensures "x = old x + v" */ { x = x + v; }
    static void twice() /*: modifies x ensures "x = old x + old x" */ { x = x + x; }
    static void run() /*: modifies x ensures "True" */ { add(1); twice(); }
}
