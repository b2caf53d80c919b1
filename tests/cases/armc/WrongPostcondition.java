// run: -method A.inc -armcout -usedp z3
// expect: failed
// why: the export does not stand in for verification
// prints: Creating file A.inc.armc
class A {
    public static int x;
    public static void inc() /*: requires "0 <= x" modifies x ensures "x = 1" */ { x = x + 1; }
}
