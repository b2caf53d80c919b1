// run: -usedp z3
// expect: verified
// why: formulas that the encapsulation analysis does not know do not stop a program without encap

class Unmatched {
    /*: public static ghost specvar a :: objset;
        public static ghost specvar b :: objset;
        public static ghost specvar g :: objset; */

    public static void join()
    /*: modifies g ensures "a \<subseteq> g" */
    {
        //: g := "{x. ALL y. y : a --> y ~= x}";
        //: g := "{x. x : a Un b}";
    }

    public static String label()
    {
        return "abc";
    }
}
