// run: -timeout 3 -usedp z3
// expect: failed
// why: after the block, x is the static field again, and no modifies clause allows the change

class LocalOutOfScope {
    public static int x;

    public static void m() {
        { int x = 0; }
        x = 5;
    }
}
