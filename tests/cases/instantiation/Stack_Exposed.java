// run: -static -class Stack
// expect: finished
// why: peek() hands out a node, so the methods that write nodes fail although they come before it
// prints: Module Stack is not instantiable.
// prints: Stack.push, Stack.pop
// never-prints: Transforming
class Node {
  public /*: claimedby Stack */ Node next;
}

class Stack {
  private static Node top;

  public static void push() {
    Node n = new Node();
    n.next = top;
    top = n;
  }

  public static void pop() {
    Node n = top;
    top = n.next;
    n.next = null;
  }

  public static Node peek() { return top; }
}
