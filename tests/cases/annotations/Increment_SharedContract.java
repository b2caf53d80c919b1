// run: -usedp z3
// expect: refused
// why: two methods with the same wrong contract text; each warning names its own method's line
// prints: Increment_SharedContract.java, line 11: Type error; in postcondition of Increment.next: "result = x + 1 & x"
// prints: Increment_SharedContract.java, line 18: Type error; in postcondition of Increment.after: "result = x + 1 & x"
// prints: There were 2 warnings.

class Increment {
    static int next(int x)
    /*: requires "0 <= x"
        ensures "result = x + 1 & x" */
    {
        return x + 1;
    }

    static int after(int x)
    /*: requires "0 <= x"
        ensures "result = x + 1 & x" */
    {
        return x + 1;
    }
}
