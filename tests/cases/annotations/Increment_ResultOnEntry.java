// run: -usedp z3
// expect: refused
// why: result is the returned value, which there is not when the method is entered, nor in a method that returns nothing
// prints: Increment_ResultOnEntry.java, line 12: Could not resolve identifier result, in precondition of Increment.next; result, the returned value, may stand only in the postcondition of a method that returns one
// prints: Increment_ResultOnEntry.java, line 21: Could not resolve identifier result, in postcondition of Increment.reset; result, the returned value, may stand only in the postcondition of a method that returns one
// prints: There were 2 warnings.

class Increment {
    static int count;

    static int next(int x)
    /*: requires "result > x"
        ensures "result = x + 1 &
                 0 < result" */
    {
        return x + 1;
    }

    static void reset()
    /*: modifies count
        ensures "count = 0 & result = count" */
    {
        count = 0;
    }
}
