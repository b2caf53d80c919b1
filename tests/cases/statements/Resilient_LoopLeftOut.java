// run: -resilient -usedp z3
// expect: verified
// why: -resilient leaves out the loop that it refuses, so the success is said to hold only modulo that
// prints: Unexpected statement
// prints: Vanto results are unsound due to selected verification parameters.
// prints: 0=== Verification SUCCEEDED (modulo one assume statement and one ignored warning).

class Resilient {
    static int count(int n)
    /*: requires "0 < n" ensures "result = 0" */
    {
        int c = 0;
        for (int i = 0; i < n; i = i + 1) {
            c = c + 1;
        }
        return c;
    }

    static int positive(int n)
    /*: ensures "0 < result" */
    {
        //: assume "0 < n";
        return n;
    }
}
