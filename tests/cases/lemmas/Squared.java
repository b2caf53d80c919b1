// run: -method Squared.m -usedp proven_lemmas
// expect: verified
// why: a lemma proved by its methods rests on no skipped proof, whatever its facts are named
// prints: 0=== Verification SUCCEEDED.
// beside: m_Squared-lemmas.thy

class Squared {
    static void m(int x)
    /*: requires "0 < x" ensures "0 < x * x" */ { }
}
