// run: -usedp z3
// expect: refused
// why: a parameter named result would be the returned value in the contract; refused at its method
// prints: Increment_ResultParameter.java, line 8: Reserved name result in Increment.next: a parameter cannot have the name of the returned value
// prints: There were 1 warnings.

class Increment {
    static int next(int result)
    /*: requires "0 <= result"
        ensures "result = result + 1 &
                 0 < result" */
    {
        return result + 1;
    }
}
