// run: -method Two.m -usedp z3
// run: -class Two -usedp z3
// expect: failed
// why: each invariant alone may hold of null, both together cannot, and every method assumes both
// prints: line 12: The invariant Either of Two is not shown to hold in the initial state
// prints: write it as "this ~= null --> (next ~= null | flag)"
// never-prints: SUCCEEDED

class Two {
    public Two next;
    public boolean flag;
    /*: invariant Either: "next ~= null | flag";
        invariant NotFlag: "~ flag"; */

    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x;
    }
}
