// run: -static -class Counter
// expect: finished
// why: only leak() writes what all counters would share
// prints: Module Counter is instantiable
// prints: except for these methods: Counter.leak
// prints: Transformed: ((0::int) <= ((fieldRead Counter_n this) :: int))
class Counter {
  private static int n;
  public static int shared;
  /*: private invariant "0 <= n"; */
  public static void inc()  { n = n + 1; }
  public static int  get()  { return n; }
  public static void leak() { shared = n; }
}
