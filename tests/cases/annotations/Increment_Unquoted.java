// run: -usedp z3
// expect: refused
// why: a formula stands between double quotes, and the message says so where one is missing
// prints: Increment_Unquoted.java, line 9: Parse error: expected a formula in double quotes, but found 'result'.

class Increment {
    static int next(int x)
    /*: requires "0 <= x"
        ensures result = x + 1 */
    {
        return x + 1;
    }
}
