// run: -method Two.m -usedp z3
// run: -method Two.m
// run: -class Two -usedp z3
// expect: verified
// why: guarded by this ~= null, the two invariants hold together initially

class Two {
    public Two next;
    public boolean flag;
    /*: invariant Either: "this ~= null --> (next ~= null | flag)";
        invariant NotFlag: "~ flag"; */

    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}
