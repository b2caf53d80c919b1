// run: -usedp z3
// expect: refused
// why: == is Java's equality; in a formula it would be read as a definition
// prints: Increment_DoubleEquals.java, line 10: use = in formulas
// never-prints: TermRewrite

class Increment {
    static int next(int x)
    /*: requires "0 <= x"
        ensures "result == x + 1" */
    {
        return x + 1;
    }
}
