// run: -method C.run -commute C.x -timeout 60 -usedp z3
// expect: failed
// why: no order meets both preconditions, so that everything follows from the postconditions
// prints: assertions failed
// prints: The update sections of C.once and C.once do not commute.
class C {
    public static int x;
    public static boolean done;
    public static void once(int v)
    /*: requires "~done" modifies done, x ensures "done & x = v" */ { done = true; x = v; }
    public static void run() /*: modifies done, x ensures "True" */ { once(1); once(2); }
}
