// run: -method Chain_Difference.m -usedp proven_lemmas
// expect: failed
// why: a difference is no chain: the lemma's `(a - b) - c` is not the claim's `x - (y - z)`
// never-prints: Lemma file proved 1 out of
// beside: m_Chain_Difference-lemmas.thy

class Chain_Difference {
    static void m(int x, int y, int z)
    /*: ensures "x - (y - z) = x - (y + z)" */ { }
}
