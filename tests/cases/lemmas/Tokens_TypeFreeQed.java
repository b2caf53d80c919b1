// run: -method Tokens_TypeFreeQed.m -usedp proven_lemmas
// expect: verified
// why: 'qed is a type variable to Isabelle, so the proof goes on to its sorry
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// never-prints: 0=== Verification SUCCEEDED.
// beside: m_Tokens_TypeFreeQed-lemmas.thy

class Tokens_TypeFreeQed {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
