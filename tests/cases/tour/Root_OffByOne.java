// run: -class Root -usedp z3
// expect: failed
// why: with < in the loop's test, the root of a perfect square comes out one too small
// prints: All provers failed on proof obligation: 'ProcedureEndPostcondition'
// prints: A total of 3 sequents out of 4 proved.
class Root {
    static int floorSqrt(int n)
    /*: requires "0 <= n"
        ensures "result * result <= n & n < (result + 1) * (result + 1)" */
    {
        int r = 0;
        while /*: inv "r * r <= n" */ ((r + 1) * (r + 1) < n) r = r + 1;
        return r;
    }
}
