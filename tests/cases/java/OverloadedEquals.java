// run: -usedp z3:TimeOut=2
// expect: refused
// why: for an argument of type Object, Java runs Object.equals
// prints: may run Object.equals

class OverloadedEquals {
    public boolean equals(OverloadedEquals other) /*: ensures "result" */ {
        return true;
    }

    public boolean m(Object other) /*: ensures "result" */ {
        return equals(other);
    }
}
