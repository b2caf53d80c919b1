// run: -resilient -timeout 3 -usedp z3
// expect: failed
// why: a class declared twice is not disjoint from itself

class Twice {
    public void test() {
        //: assert "False";
    }
}

class Twice {}
