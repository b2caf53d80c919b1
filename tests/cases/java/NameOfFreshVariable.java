// run: -timeout 3 -usedp z3
// expect: failed
// why: the formal y_1 is not the name that the verifier makes up for the local y

class NameOfFreshVariable {
    static void m(int y_1) {
        int y = 5;
        //: assert "y_1 = 5"
    }
}
