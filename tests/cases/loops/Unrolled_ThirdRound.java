// run: -unroll -unrollfactor 3 -usedp z3:TimeOut=2
// run: -usedp z3:TimeOut=2
// run: -nosastvc -usedp z3:TimeOut=2
// expect: failed
// why: the third round breaks the postcondition; without unrolling the loop has no invariant

class Unrolled {
    public static int find(int n)
    /*: ensures "result < 2" */
    {
        int i = 0;
        while (i < 10) {
            if (i == n) {
                return i;
            }
            i = i + 1;
        }
        return -1;
    }
}
