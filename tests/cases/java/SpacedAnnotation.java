// run: -usedp z3
// expect: verified
// why: a contract after /*: is read, and an ordinary comment that only holds a colon is no mistake

class SpacedAnnotation {
    /* step: add two */
    static int plus2(int x)
    /*: ensures "result = x + 2" */
    {
        return x + 2;
    }
}
