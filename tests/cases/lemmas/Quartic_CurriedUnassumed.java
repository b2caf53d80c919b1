// run: -method Quartic_CurriedUnassumed.m -usedp proven_lemmas
// expect: failed
// why: the second of the lemma's premises, 0 <= x, is not assumed, and x = -2, y = 1 breaks the claim
// never-prints: Lemma file proved 1 out of
// beside: m_Quartic_CurriedUnassumed-lemmas.thy

class Quartic_CurriedUnassumed {
    static void m(int x, int y)
    /*: requires "x < y" ensures "x * x * x * x < y * y * y * y" */ { }
}
