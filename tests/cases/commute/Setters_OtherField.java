// run: -method C.run -commute C.g -usedp z3
// expect: verified
// why: a write to a field that is not compared needs no proof
// prints: C.set is an invocation method and has no inlined calls, so it commutes with any method.
class C {
    int f;
    int g;
    void set(int v) { f = v; }
    void run() { set(1); set(2); }
}
