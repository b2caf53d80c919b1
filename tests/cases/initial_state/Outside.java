// run: -method W.m -usedp z3
// run: -method W.m
// run: -class W -usedp z3
// run: -class Q -usedp z3
// expect: verified
// why: the public invariant of another class holds initially, so a method may assume it

class W {
    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}

class Q {
    /*: public invariant NoNull: "ALL (x::obj). x ~= null --> x : Object"; */
}
