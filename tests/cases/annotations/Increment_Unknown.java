// run: -usedp z3
// expect: refused
// why: y is declared nowhere; the warning names the line where the formula begins
// prints: Increment_Unknown.java, line 10: Could not resolve identifier y, in postcondition of Increment.next
// prints: There were 1 warnings.

class Increment {
    public static int next(int x)
    /*: requires "0 <= x"
        ensures "result = y + 1 &
                 0 < result" */
    {
        return x + 1;
    }
}
