// run: -usedp z3
// run: -usedp spass
// expect: failed
// why: the x under the quantifier is another object than the parameter x, so the two sizes may differ

class SizeOfImage_Rebound {
    /*: public static ghost specvar image :: "obj => obj set"; */

    static void m(Object x) {
        //: assume "card (image x) = 1";
        //: assume "EX (x::obj). card (image x) = 2";
        //: assert "False";
    }
}
