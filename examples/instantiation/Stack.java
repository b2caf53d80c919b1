// run: -static -class Stack
// expect: finished
// why: the nodes never leave the class, so each stack could have its own
// prints: Module Stack is instantiable.
// prints: Transformed: True
// prints: (n:Stack_private)
class Node {
  public /*: claimedby Stack */ Node next;
  public /*: claimedby Stack */ Object item;
}

class Stack {
  private static Node top;
  /*: private static specvar nodes :: objset;
      vardefs "nodes == {n. n ~= null & rtrancl_pt (% x y. x..next = y) top n}";
      invariant "tree [Node.next]";
      invariant "top ~= null --> (ALL n. n..next ~= top)";
  */

  public static void push(Object item) {
    Node n = new Node();
    n.item = item;
    link(n);
  }

  private static void link(Node n) {
    n.next = top;
    top = n;
  }

  public static Object pop() {
    Node n = top;
    top = n.next;
    n.next = null;
    return n.item;
  }

  public static int size() {
    if (top == null) return 0;
    int count = 0;
    Node n = top;
    while (n != null) {
      count = count + 1;
      n = n.next;
    }
    return count;
  }
}
