// run: -method C.run -commute C.x -usedp z3
// expect: failed
// why: by its contract alone, set would leave x as it is
// prints: C.set changes C.x, which its modifies clause does not list.
class C {
    public static int x;
    public static void set(int v) { x = v; }
    public static void run() { set(1); set(2); }
}
