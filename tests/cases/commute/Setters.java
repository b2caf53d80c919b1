// run: -method C.plain -commute C.f -usedp z3
// run: -method C.specified -commute C.f -timeout 2 -usedp z3
// run: -method C.ghostly -commute C.g -usedp z3
// run: -method C.havocking -commute C.g -usedp z3
// run: -method C.plain -commute C.positive -usedp z3
// run: -method C.calling -commute C.f -noinlining -usedp z3
// expect: failed
// why: a method that writes what is compared is checked, even if it has the form of an invocation method
// prints: cannot be parallelized
// never-prints: commutes with any method
class C {
    int f;
    //: public static ghost specvar g :: int;
    //: specvar positive :: bool;
    //: vardefs "positive == 0 < f";

    void set(int v) { f = v; }
    void plain() { set(1); set(-2); }

    void put(int v)
    /*: modifies "this..f" ensures "f = v & Object.alloc = old Object.alloc" */ { f = v; }
    void specified() { put(1); put(2); }

    static void mark(int v) /*: modifies g ensures "g = v" */ { /*: g := "v" */ }
    void ghostly() { mark(1); mark(2); }

    static void choose(int v) /*: modifies g ensures "g = v" */ { /*: havoc g suchThat "g = v" */ }
    void havocking() { choose(1); choose(2); }

    void nothing() {}
    void setAndCall(int v) /*: modifies "this..f" ensures "True" */ { f = v; nothing(); }
    void calling() { setAndCall(1); setAndCall(2); }
}
