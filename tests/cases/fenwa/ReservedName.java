// run: -fenwa -method ReservedName.m -usedp z3
// expect: failed
// prints: the name v0 is reserved
// why: the analysis uses the name v0 for any object, so it infers nothing about a local of that name

class ReservedName {
    public static void m(Object y, int n)
    /*: ensures "y = null" */
    {
        Object v0 = y;
        int i = 0;
        while (i < n) { /*: assert "v0 = y"; */ i = i + 1; }
    }
}
