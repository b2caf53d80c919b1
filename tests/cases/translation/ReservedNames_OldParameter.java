// run: -usedp z3
// expect: refused
// why: old_x would be taken for the value of x on entry
// prints: Reserved name old_x in ReservedNames.test

class ReservedNames {
    public static void test(int x, int old_x) {
        //: assert "x = old_x";
    }
}
