// run: -method C.run -commute C.x -debugmodules Commute -debuglevel 1 -timeout 60 -usedp z3
// expect: refused
// why: in debug mode, contradictory postconditions end the run
// prints: equivalent_final: proved false
class C {
    public static int x;
    public static boolean done;
    public static void once(int v)
    /*: requires "~done" modifies done, x ensures "done & x = v" */ { done = true; x = v; }
    public static void run() /*: modifies done, x ensures "True" */ { once(1); once(2); }
}
