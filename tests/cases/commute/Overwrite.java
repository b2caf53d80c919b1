// run: -method C.run -commute C.x -usedp z3
// run: -class C -commute C.x -usedp z3
// run: -commute C.x -usedp z3
// expect: failed
// why: the last write wins
// prints: The update sections of C.add and C.add do not commute.
// prints: Verification failed for C.add.
// prints: === C.run cannot be parallelized. ===
class C {
    public static int x;
    public static void add(int v) /*: modifies x ensures "x = v" */ { x = v; }
    public static void run() /*: modifies x ensures "True" */ { add(1); add(2); }
}
