// run: -usedp z3:TimeOut=2
// expect: failed
// why: no value satisfies the condition of the havoc
// prints: HavocFeasible_Above

class Havoc {
    public static void pick(int n) {
        //: ghost specvar g :: int;
        //: havoc g suchThat Above: "n < g & g < n";
        //: assert "n < g";
    }
}
