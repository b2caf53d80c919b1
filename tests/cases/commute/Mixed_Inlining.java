// run: -method C.run -commute C.x -timeout 60 -usedp z3
// expect: verified
// why: a member that fails is left to its caller, and the rest are checked again
// prints: Verification failed for C.twice, trying inlining it and do all over.
// prints: The methods that commute are: C.add
// prints: The inlined methods are: C.twice
class C {
    static int x;
    static void add(int v) /*: modifies x ensures "x = old x + v" */ { x = x + v; }
    static void twice() /*: modifies x ensures "x = old x + old x" */ { x = x + x; }
    static void run() /*: modifies x ensures "True" */ { add(1); twice(); }
}
