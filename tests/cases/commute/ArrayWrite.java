// run: -method C.run -commute Array.arrayState -timeout 2 -usedp z3
// expect: failed
// why: a method that writes an array is an update method
// prints: The update sections of C.put and C.put do not commute.
class C {
    static void put(C[] a, int i, C v)
    /*: modifies "Array.arrayState" ensures "a.[i] = v" */ { a[i] = v; }
    static void run(C[] a, C p, C q) { put(a, 0, p); put(a, 0, q); }
}
