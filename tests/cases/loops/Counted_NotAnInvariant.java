// run: -usedp z3
// expect: refused
// why: a loop comment that holds something else than an invariant is refused at its place
// prints: Counted_NotAnInvariant.java, line 12: While parsing invariant ' assert "0 <= i & i <= 3" '
// prints: Expected a loop invariant

class Counted {
    public static int count()
    /*: ensures "result = 3" */
    {
        int i = 0;
        while /*: assert "0 <= i & i <= 3" */ (i < 3) {
            i = i + 1;
        }
        return i;
    }
}
