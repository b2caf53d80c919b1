// run: -method Increment.inc -armcout -timeout 60 -usedp z3
// expect: verified
// why: the method is written to Increment.inc.armc as a transition system, and then verified as usual
// prints: Translating to Armc output
// prints: Creating file Increment.inc.armc
class Increment {
    public static int x;

    public static void inc()
    /*: requires "0 <= x" modifies x ensures "0 < x" */
    {
        x = x + 1;
    }
}
