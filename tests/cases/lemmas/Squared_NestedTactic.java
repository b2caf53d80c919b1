// run: -method Squared_NestedTactic.m -usedp proven_lemmas
// expect: verified
// why: the method text that `use ... in` reads again is a proof as much as the outer one
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// beside: m_Squared_NestedTactic-lemmas.thy

class Squared_NestedTactic {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
