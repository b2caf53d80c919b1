// run: -usedp z3
// expect: refused
// why: the clauses of a contract come in one order, which the message gives
// prints: Increment_OutOfOrder.java, line 10: Parse error: expected 'modifies' or 'ensures', but the annotation ends. A contract's clauses come in the order requires, modifies, ensures, and only ensures is required.

class Increment {
    static int next(int x)
    /*: ensures "result = x + 1 &
                 0 < result"
        requires "0 <= x" */
    {
        return x + 1;
    }
}
