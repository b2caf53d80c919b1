// run: -usedp z3
// expect: refused
// why: a quote that is never closed is named at its line, and the contract is refused once
// prints: Increment_Unclosed.java, line 10: The double quote here opens a formula that is never closed
// never-prints: While parsing contract

class Increment {
    static int next(int x)
    /*: requires "0 <= x"
        ensures "result = x + 1 &
                 0 < result */
    {
        return x + 1;
    }
}
