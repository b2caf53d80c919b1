// run: -method Quotient.div -infer TimeOut=0 -usedp z3
// expect: failed
// why: the invariant needs `q * b + r = a`, no variation of the contract; the first stage runs whole
// prints: Checking 3 candidates
// prints: INFERRED LOOP INVARIANT:

class Quotient {
    public static int div(int a, int b)
    /*: requires "0 <= a & 0 < b"
        ensures "result * b <= a & a < (result + 1) * b" */
    {
        int q = 0;
        int r = a;
        while (b <= r) { r = r - b; q = q + 1; }
        return q;
    }
}
