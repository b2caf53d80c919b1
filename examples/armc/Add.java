// run: -method Add.add -armcout -usedp z3
// expect: verified
// why: the export keeps neither the parameters nor the result in its state; the method verifies
// prints: Creating file Add.add.armc
class Add {
    static int add(int a, int b)
    /*: requires "0 <= a" ensures "a <= result - b" */
    {
        int s = a + b;
        return s;
    }
}
