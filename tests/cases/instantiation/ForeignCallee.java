// run: -static -class C
// run: -static
// expect: finished
// why: the callee writes a static of another class, whether or not that class is selected
// prints: Module C is not instantiable.
// prints: C.run
class D {
  private static int x;
  public static void set() { x = 1; }
}

class C {
  public static void run() { D.set(); }
}
