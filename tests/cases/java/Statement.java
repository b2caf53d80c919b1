// run: -usedp z3
// expect: verified
// why: a statement that ends in its semicolon is read, and its method verified

class Statement {
    public static int inc(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}
