// run: -usedp z3
// expect: refused
// why: Vanto reads a static field only through its class; the warning says so at the line of the read
// prints: Bump_StaticThroughObject.java, line 22: jastUtil.get_field: Could not find field n in class Bump; the static field is read through an object: write Bump.n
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
        return b.n + n;
    }
}
