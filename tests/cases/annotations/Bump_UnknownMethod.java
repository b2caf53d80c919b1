// run: -usedp z3
// expect: refused
// why: Bump has no method get; the warning names the line of the call, once
// prints: Bump_UnknownMethod.java, line 22: Could not find method get in class Bump
// prints: There were 1 warnings.
// never-prints: There were 0 warnings.

class Bump {
    static int n;

    static void bump()
    /*: modifies n
        ensures "n = old n + 1" */
    {
        n = n + 1;
    }

    static int twice(Bump b)
    /*: requires "b ~= null"
        ensures "result = 2 * n" */
    {
        return b.get() + n;
    }
}
