// run: -method Squared_NestedMethod.m -usedp proven_lemmas
// expect: verified
// why: the method text inside `use ... in` is believed where each method in it is checked
// prints: 0=== Verification SUCCEEDED.
// beside: m_Squared_NestedMethod-lemmas.thy

class Squared_NestedMethod {
    static void m(int x)
    /*: requires "0 < x" ensures "0 < x * x" */ { }
}
