// run: -method Nonzero_InText.m -usedp z3
// expect: failed
// why: a lemma in prose is not stated
// never-prints: Lemma file proved 1 out of
// beside: m_Nonzero_InText-lemmas.thy

class Nonzero_InText {
    static void m(int x)
    /*: ensures "x ~= 0" */ { }
}
