// run: -timeout 3 -usedp z3
// expect: refused
// why: the contract would mean the private x to the body and Other.x to the callers
// prints: Could not resolve identifier x, in postcondition of PrivateName.set

class Other {
    public static int x;
}

class PrivateName {
    private static int x;

    public static void set()
    /*: modifies "Other.x" ensures "x = 1" */
    {
        x = 1;
        Other.x = 1;
    }
}
