// run: -class Root -usedp z3
// expect: verified
// why: the integer square root, by a loop with an invariant
class Root {
    static int floorSqrt(int n)
    /*: requires "0 <= n"
        ensures "result * result <= n & n < (result + 1) * (result + 1)" */
    {
        int r = 0;
        while /*: inv "r * r <= n" */ ((r + 1) * (r + 1) <= n) r = r + 1;
        return r;
    }
}
