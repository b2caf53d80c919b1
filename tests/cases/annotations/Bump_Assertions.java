// run: -usedp z3
// expect: refused
// why: two methods assert the same text, with a name declared nowhere, and two claim an integer; each is told at its own line
// prints: Bump_Assertions.java, line 17: Could not resolve identifier m, in the body of procedure Bump.bump
// prints: Bump_Assertions.java, line 25: Could not resolve identifier m, in the body of procedure Bump.twice
// prints: Bump_Assertions.java, line 26: Type error; in the body of procedure Bump.twice: "n"
// prints: Bump_Assertions.java, line 35: Type error; in the body of procedure Bump.count: "i"
// prints: There were 4 warnings.

class Bump {
    static int n;

    static void bump()
    /*: modifies n
        ensures "n = old n + 1" */
    {
        /*: assert "m = n" */
        n = n + 1;
    }

    static int twice(Bump b)
    /*: requires "b ~= null"
        ensures "result = 2 * n" */
    {
        /*: assert "m = n" */
        /*: assert "n" */
        return Bump.n + n;
    }

    static int count(int k)
    /*: requires "0 <= k"
        ensures "result = k" */
    {
        int i = 0;
        while /*: inv "i" */ (i < k) {
            i = i + 1;
        }
        return i;
    }
}
