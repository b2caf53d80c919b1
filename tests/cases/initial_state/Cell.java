// run: -method Cell.m -usedp z3
// run: -method Cell.m
// run: -class Cell -usedp z3
// expect: verified
// why: the guarded invariant holds initially, and a correct method verifies under it
// never-prints: is not shown to hold in the initial state

class Cell {
    public Cell next;
    /*: invariant SomeOther: "EX (y::obj). y = next & (this ~= null --> y ~= null)"; */

    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}
