// run: -method C.run -commute C.valeu -usedp z3
// expect: refused
// why: the two calls do not commute, and a slip in the option must not hide that
// prints: the program declares no variable C.valeu
class C {
    int value;

    void set(int v) { value = v; }

    void run() {
        set(1);
        set(2);
    }
}
