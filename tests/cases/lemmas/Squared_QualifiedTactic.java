// run: -method Squared_QualifiedTactic.m -usedp proven_lemmas
// expect: verified
// why: a method that runs ML counts as sorry also where its long name calls it
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// beside: m_Squared_QualifiedTactic-lemmas.thy

class Squared_QualifiedTactic {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
