// run: -method Hinted.m -usedp z3 cvcl coq
// expect: failed
// why: a goal with hints keeps its types, so that inclusion does not become a total order

class Hinted {
    //: public static ghost specvar a :: objset;
    //: public static ghost specvar b :: objset;

    public static void m(int n) {
        //: assume positive: "0 < n";
        //: noteThat ordered: "a <= b | b <= a" from positive;
    }
}
