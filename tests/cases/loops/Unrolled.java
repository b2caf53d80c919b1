// run: -unroll -usedp z3
// run: -unroll -unrollfactor 2 -usedp z3
// expect: verified
// why: unrolling cuts off the longer runs, and says that this is unsound
// prints: results are unsound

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
