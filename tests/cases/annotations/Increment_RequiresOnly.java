// run: -usedp z3
// expect: refused
// why: a contract needs its ensures clause; the message says what may come where the contract ends
// prints: Increment_RequiresOnly.java, line 8: Parse error: expected 'modifies' or 'ensures', but the annotation ends. A contract's clauses come in the order requires, modifies, ensures, and only ensures is required.

class Increment {
    static int next(int x)
    /*: requires "0 <= x" */
    {
        return x + 1;
    }
}
