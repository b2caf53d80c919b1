// run: -usedp z3
// run: -usedp spass
// expect: verified
// why: the sizes of the same set, and of one bound to the same variable, are the same number

class SizeOfImage {
    /*: public static ghost specvar image :: "obj => obj set"; */

    static void m(Object x) {
        //: assume "card (image x) = 1";
        //: assume "ALL (y::obj). card (image y) = card (image x)";
        //: assert "card (image x) = 1 & (EX (y::obj). card (image y) = 1)";
    }
}
