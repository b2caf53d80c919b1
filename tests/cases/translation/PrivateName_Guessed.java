// run: -timeout 3 -usedp z3
// expect: refused
// why: the contract would mean the private x to the body and Other.x to the callers, and so would an invariant
// prints: Could not resolve identifier x, in postcondition of PrivateName.set
// prints: Could not resolve identifier y, in public invariant Zero of PrivateName

class Other {
    public static int x;
    public static int y;
}

class PrivateName {
    private static int x;
    private static int y;
    /*: public invariant Zero: "y = 0"; */

    public static void set()
    /*: modifies "Other.x" ensures "x = 1" */
    {
        x = 1;
        Other.x = 1;
    }
}
