// run: -usedp z3
// expect: refused
// why: a missing semicolon is told on the line where it is missing, with the token found instead
// prints: /Statement_MissingSemicolon.java, line 10: Parsing.Parse_error("after `1' at column 20, found `}'; expected `[', `;', `.', `++', `--' or an infix operator")

class Statement {
    public static int inc(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1
    }
}
