// run: -method BoundNames_Captured.everyone -usedp test_valid
// run: -method BoundNames_Captured.someone -usedp test_valid
// expect: failed
// why: renaming the bound variable to y captures the free y, so the two formulas differ

class BoundNames_Captured {
    static void everyone(Object y) {
        //: assume "ALL (y::obj). y = y";
        //: assert "ALL (x::obj). x = y";
    }

    static void someone(Object y) {
        //: assume "EX (x::obj). x ~= y";
        //: assert "EX (y::obj). y ~= y";
    }
}
