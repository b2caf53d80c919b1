// run: -resilient -usedp z3
// expect: verified
// why: an ill-typed precondition is left out, which only weakens what the method may assume, and the methods after it are verified too
// prints: line 10: Type error; in precondition of Resilient.half
// prints: Vanto results are unsound due to selected verification parameters.
// prints: 0=== Verification SUCCEEDED (modulo one ignored warning).

class Resilient {
    static int half(int n)
    /*: requires "0 <= n + True" ensures "result + result <= n | n < 0" */
    {
        if (n < 0) return 0;
        return n / 2;
    }

    static int same(int n)
    /*: ensures "result = n" */
    {
        return n;
    }
}
