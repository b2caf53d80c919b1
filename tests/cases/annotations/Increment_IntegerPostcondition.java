// run: -usedp z3
// expect: refused
// why: the postcondition is an integer, not a claim; told once at resolution, in the user's words
// prints: Increment_IntegerPostcondition.java, line 13: Type error; in postcondition of Increment.next: "result"
// prints: tried to match type
// prints: There were 1 warnings.
// never-prints: ProcedureEndPostcondition
// never-prints: There were 0 warnings.

class Increment {
    static int next(int x)
    /*: requires "0 <= x"
        ensures "result" */
    {
        return x + 1;
    }
}
