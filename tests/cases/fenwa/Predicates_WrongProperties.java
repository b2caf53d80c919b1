// run: -fenwa -method Properties.fieldIsNotConstant -usedp z3
// run: -fenwa -method Properties.selfLoopsAreNoSingleton -usedp z3
// run: -fenwa -method Properties.tracksUndefined -usedp z3
// run: -fenwa -method Properties.satisfiableImplication -usedp z3
// run: -fenwa -norefine -abstractfinal -method Properties.sameNameAtExit -usedp mona
// run: -fenwa -norefine -abstractfinal -method Properties.sameFieldAtExit -usedp mona
// expect: refused or failed
// prints: (b) (b) (b) (b) (b)
// why: each method would verify if a predicate were credited with a property that it lacks

class Node { public Node next; }

class Properties {
    public static Node last;
    //: public static ghost specvar flag :: bool = "False";

    public static void fieldIsNotConstant(Node a, int n)
    /*: requires "a ~= null" modifies "Node.next"
        ensures "ALL v. v..Node.next = v..(old Node.next)" */
    { int i = 0; while (i < n) { a.next = null; i = i + 1; } }

    public static void selfLoopsAreNoSingleton(Node a, int n)
    /*: requires "a ~= null & (ALL m. m ~= null --> m..Node.next ~= m)" modifies "Node.next"
        ensures "ALL m. m ~= null --> m..Node.next ~= m" */
    { int i = 0; while (i < n) { a.next = a; i = i + 1; } }

    public static void tracksUndefined(int n)
    /*: requires "~flag" ensures "True" */
    {
        int i = 0;
        while (i < n) { /*: track(flag); */ i = i + 1; }
        //: assert "flag";
    }

    public static void satisfiableImplication(int n)
    /*: requires "n < 0 --> n > 0" ensures "False" */
    { int i = 0; while (i < n) { i = i + 1; } }

    // What `x` reaches in the loop is not what it reaches at the exit.
    public static Node sameNameAtExit(Node a, Node y)
    /*: requires "tree [Node.next]" ensures "result = null" */
    {
        Node x = a;
        while (x != null) { x = x.next; }
        x = y;
        return x;
    }

    // Both the loop head and the exit track `last`, which is null at the one and `y` at the other.
    public static void sameFieldAtExit(Node a, Node y)
    /*: requires "tree [Node.next]" modifies last ensures "last = null" */
    {
        last = a;
        while (last != null) { last = last.next; }
        last = y;
    }
}
