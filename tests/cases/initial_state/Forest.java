// run: -method T.m -usedp mona
// run: -class T -usedp mona
// expect: verified
// why: a field of another class that starts null, and that no definition fixes, forms a tree at the start

class T {
    /*: invariant Forest: "tree [D.f]"; */

    public static int m(int x, D p)
    /*: requires "p ~= null"
        ensures "result = x + 1" */
    {
        return x + 1;
    }
}

class D {
    /*: public ghost specvar f :: obj = "null";
        public ensured invariant Nulls: "ALL (x::obj). x..f = null"; */
}
