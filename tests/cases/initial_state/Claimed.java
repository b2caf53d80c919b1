// run: -method A.m -usedp z3
// expect: verified
// why: a claimed field starts null, as both classes' invariants say

class A {
    /*: invariant Nulls: "ALL (x::obj). x..B.f = null"; */

    public static int m(int x, B p)
    /*: requires "p ~= null"
        ensures "result = x + 1" */
    {
        return x + 1;
    }
}

class B {
    public /*: claimedby A */ B f;
    /*: public ensured invariant Nulls: "ALL (x::obj). x..f = null"; */
}
