// run: -method C.run -commute C.last -timeout 2 -usedp z3
// expect: failed
// why: two calls on one object would commute, but these are on different ones
// prints: The update sections of C.visit and C.visit do not commute.
class C {
    static C last;
    void visit() /*: modifies last ensures "last = this" */ { last = this; }
    static void run(C a, C b) /*: modifies last ensures "True" */ { a.visit(); b.visit(); }
}
