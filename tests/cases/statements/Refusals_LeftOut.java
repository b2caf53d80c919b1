// run: -resilient -usedp z3
// expect: verified
// why: a refused statement or proof block that the method does not need is left out, and the success counts one ignored warning for each
// prints: Vanto results are unsound due to selected verification parameters.
// prints: 0=== Verification SUCCEEDED (modulo 7 ignored warnings).

class Refusals {
    static int same(int x)
    /*: ensures "result = x" */
    {
        int k = 0;
        k += 2;
        k = k << 1;
        k = 0x10;
        int z = (k = 3) + 1;
        //: note Unread "k = k"
        {
            //: assuming "0 < x";
            k = 1;
        }
        //: juggle("null");
        return x;
    }
}
