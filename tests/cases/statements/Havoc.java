// run: -usedp z3
// expect: verified
// why: a havoc with a satisfiable condition gives that condition

class Havoc {
    public static void pick(int n) {
        //: ghost specvar g :: int;
        //: havoc g suchThat Above: "n < g";
        //: assert "n < g";
    }
}
