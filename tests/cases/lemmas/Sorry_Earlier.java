// run: -method Sorry_Earlier.m -usedp proven_lemmas
// expect: verified
// why: a proof may use an earlier lemma of its theory, so a lemma after a sorry rests on it
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// beside: m_Sorry_Earlier-lemmas.thy

class Sorry_Earlier {
    static void m(int x, int y)
    /*: requires "0 <= x & x < y" ensures "x < y + 1" */ { }
}
