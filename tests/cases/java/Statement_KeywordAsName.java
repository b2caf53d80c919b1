// run: -usedp z3
// expect: refused
// why: a method named by a keyword is told at the keyword, and an identifier is said to be wanted
// prints: /Statement_KeywordAsName.java, line 7: Parsing.Parse_error("after `int' at column 19, found `double'; expected an identifier or `['")

class Statement {
    public static int double(int x)
    /*: ensures "result = x + x" */
    {
        return x + x;
    }
}
