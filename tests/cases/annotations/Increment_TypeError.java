// run: -usedp z3
// expect: refused
// why: an integer is no formula; the type error is told once, with its place
// prints: Increment_TypeError.java, line 11: Type error; in postcondition of Increment.next
// prints: tried to match type
// prints: There were 1 warnings.

class Increment {
    public static int next(int x)
    /*: requires "0 <= x"
        ensures "result = x + 1 &
                 x" */
    {
        return x + 1;
    }
}
