// run: -method Tokens_IndexedTypeVar.m -usedp proven_lemmas
// expect: verified
// why: ?'b.1 is one type variable to Isabelle, so its dot ends no proof before the sorry
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// never-prints: 0=== Verification SUCCEEDED.
// beside: m_Tokens_IndexedTypeVar-lemmas.thy

class Tokens_IndexedTypeVar {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
