// run: -usedp z3
// expect: refused
// why: a formula broken on its second line is warned of at that line, not at the line where it begins
// prints: 0 < < <*>  result
// prints: Increment_BrokenSecondLine.java, line 11: Syntax error while parsing formula

class Increment {
    static int next(int x)
    /*: requires "0 <= x"
        ensures "result = x + 1 &
                 0 < < result" */
    {
        return x + 1;
    }
}
