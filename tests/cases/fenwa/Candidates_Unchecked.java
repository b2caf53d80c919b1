// run: -fenwa -norefine -method Candidates.closesCycle -usedp mona
// run: -fenwa -method Candidates.closesCycle -usedp mona
// expect: refused or failed
// prints: (b) (b) (b) (b) (b)
// why: the tree constraint is broken at a havoc and restored before the loop, so it must not be assumed there

class Node { public Node next; }

class Candidates {
    //: public static ghost specvar chosen :: obj;

    public static void closesCycle(Node a, boolean more)
    /*: requires "tree [Node.next] & a ~= null & a..Node.next = null & chosen = null"
        modifies chosen, "Node.next"
        ensures "False" */
    {
        a.next = a;
        //: havoc chosen;
        //: assume "a..Node.next = a";
        a.next = null;
        while (more) { a.next = null; }
    }
}
