// run: -fenwa -method Sets.provedOnlyUnderGuard -usedp z3
// run: -fenwa -method Sets.losesOldMember -usedp z3
// run: -fenwa -method Sets.sharesWitness -usedp z3
// expect: refused
// prints: COUNTEREXAMPLE:
// why: each method would verify if a fact were used without the premise under which it holds

class Node { public Node next; }

class Sets {
    /*: public static ghost specvar S :: objset = "{}";
        public static ghost specvar T :: objset = "{}"; */

    public static void provedOnlyUnderGuard(Node y, int n)
    /*: requires "null : S" ensures "True" */
    {
        Node x = y;
        int i = 0;
        while (i < n) {
            if (x == null) { /*: assert "x : S"; */ }
            i = i + 1;
        }
        //: assert "x : S";
    }

    public static void losesOldMember(Node a, Node b, int n)
    /*: requires "a : S" modifies S ensures "ALL x. x : old S --> x : S" */
    { int i = 0; while (i < n) { /*: S := "S - {b}"; */ i = i + 1; } }

    // Each premise has a witness, but no object satisfies both.
    public static void sharesWitness(Node a, Node b, int n)
    /*: requires "S = {a} & b..Node.next = a & a..Node.next ~= a"
        ensures "(ALL x. x..(old Node.next) : old S --> x : T) & (ALL x. x : old S --> x : T) &
                 (ALL x. x..(old Node.next) : old S --> x : T)" */
    { int i = 0; while (i < n) { i = i + 1; } }
}
