// run: -fenwa -method Delayed.m -usedp z3
// expect: failed
// prints: the name old_x is reserved
// why: a local whose name begins like a pre-state value may still change; x is 1 after two rounds

class Delayed {
    public static int x;

    public static void m(int n)
    /*: requires "x = 0" modifies x ensures "x = 0" */
    {
        int old_x = 0;
        int i = 0;
        while (i < n) { x = old_x; old_x = 1; i = i + 1; }
    }
}
