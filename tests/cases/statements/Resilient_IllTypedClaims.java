// run: -resilient -usedp z3
// expect: failed
// why: an ill-typed claim is left out, and what stands in its place proves nothing, however true the rest of the method is
// prints: line 12: Type error; in postcondition of Resilient.post
// prints: line 19: Type error; in the body of procedure Resilient.asserted
// prints: line 27: Type error; in the body of procedure Resilient.loop
// prints: Verified 0 of 3 methods
// prints: -1=== Verification FAILED.

class Resilient {
    static int post(int n)
    /*: ensures "result = n + True" */
    {
        return n;
    }

    static int asserted(int n)
    {
        //: assert "n = n + True";
        return n;
    }

    static int loop(int n)
    /*: ensures "True" */
    {
        int i = 0;
        while /*: inv "i + True" */ (i < n) {
            i = i + 1;
        }
        return i;
    }
}
