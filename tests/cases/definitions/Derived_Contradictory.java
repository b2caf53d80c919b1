// run: -usedp test_valid
// run: -nosastvc -usedp test_valid
// expect: refused
// why: each of these would make a definition, which is only assumed, contradict something
// prints: Cyclic definition of Derived.a
// prints: Cyclic definition of Derived.self
// prints: Derived.whose refers to 'this'
// prints: Derived.both has both a public and a private definition
// prints: Cannot assign the defined variable Derived.s
// prints: Cannot havoc the defined variable Derived.s
// prints: mentions Derived.s, which is defined from

class Derived {
    public static int n;
    private int field;
    /*: private static specvar a :: int;
        private static specvar b :: int;
        private static specvar s :: int;
        private static specvar whose :: int;
        private static ghost specvar g :: int;
        private static ghost specvar self :: int = "Derived.self + 1";
        public static specvar both :: int;
        public vardefs "both == n";
        vardefs "a == b + 1"; "b == a"; "s == g"; "whose == field"; "both == n + 1"; */

    private static void assign() {
        //: s := "g + 1";
    }

    private static void forget() {
        //: havoc s suchThat "s = g + 1";
    }

    private static void constrain() {
        //: havoc g suchThat "g = s + 1";
    }
}
