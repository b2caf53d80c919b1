// run: -usedp z3
// expect: verified
// why: another class's variable is named in full beside a private one of that name

class Other {
    public static int x;
}

class PrivateName {
    private static int x;

    public static void set()
    /*: modifies "Other.x" ensures "Other.x = 1" */
    {
        x = 1;
        Other.x = 1;
    }
}
