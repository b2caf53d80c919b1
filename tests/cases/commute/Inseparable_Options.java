// run: -method C.run -commute C.x -noinlining -inline C.bump -timeout 60 -usedp z3
// run: -method C.run -commute C.x -noinlining -notparallel C.add -timeout 60 -usedp z3
// expect: verified
// why: either option makes add an update method; the recursive client is in its own extent
// prints: The methods that commute are: C.run C.add
class C {
    static int x;
    static void bump() /*: modifies x ensures "x = old x + 1" */ { x = x + 1; }
    static void add(int v) /*: modifies x ensures "x = old x + v + 1" */ { x = x + v; bump(); }
    static void run(int n) /*: modifies x ensures "True" */ { if (0 < n) { add(n); run(n - 1); } }
}
