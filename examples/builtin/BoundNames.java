// run: -usedp test_valid
// expect: verified
// why: a quantified assumption proves the same formula with its bound variable renamed

class BoundNames {
    static void everyone(Object y) {
        //: assume "ALL (x::obj). x = y";
        //: assert "ALL (z::obj). z = y";
    }

    static void someone(Object y) {
        //: assume "EX (x::obj). x ~= y";
        //: assert "EX (z::obj). z ~= y";
    }
}
