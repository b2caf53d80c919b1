// run: -class Node -usedp z3
// run: -class Node -usedp cvcl
// expect: verified
// why: names that differ only in case, or that a solver knows, are ordinary names

class Node {
    public Node next;

    public static int link(Node node, int abs, int ite, int Ite)
    /*: requires "node ~= null & node..next ~= null & abs < ite & ite < Ite"
        ensures "abs + 1 < result" */
    {
        Node select = node.next.next;
        return Ite;
    }
}
