// run: -usedp z3
// expect: verified
// why: definitions follow the assignments and havocs of the variables under them

class Derived {
    private static int n;
    /*: private static ghost specvar g :: int;
        private static specvar sum :: int;
        public static specvar twice :: int;
        vardefs "twice == sum + sum"; "sum == n + g";
        public constdefs "step == 3"; */

    public static void advance()
    /*: modifies twice ensures "old twice + step < twice" */
    {
        n = n + 1;
        //: assert "sum = old sum + 1";
        n = n + 1;
        //: havoc g suchThat "old g <= g";
    }
}
