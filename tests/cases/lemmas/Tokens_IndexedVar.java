// run: -method Tokens_IndexedVar.m -usedp proven_lemmas
// expect: verified
// why: ?x.1 is one variable to Isabelle, so its dot ends no proof before the sorry
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// never-prints: 0=== Verification SUCCEEDED.
// beside: m_Tokens_IndexedVar-lemmas.thy

class Tokens_IndexedVar {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
