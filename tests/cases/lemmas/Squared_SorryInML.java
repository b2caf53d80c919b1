// run: -method Squared_SorryInML.m -usedp proven_lemmas
// expect: verified
// why: a proof that runs ML may skip itself as sorry does, and the verdict says so
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// beside: m_Squared_SorryInML-lemmas.thy

class Squared_SorryInML {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
