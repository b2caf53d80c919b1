// run: -method Squared_SorryAfterMethod.m -usedp proven_lemmas
// expect: verified
// why: a sorry after the method of a proof skips it, and the verdict says so
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// beside: m_Squared_SorryAfterMethod-lemmas.thy

class Squared_SorryAfterMethod {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
