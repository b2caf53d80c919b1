// run: -method Nonzero_InComment.m -usedp z3
// expect: failed
// why: comments nest, so the lemma is inside one
// never-prints: Lemma file proved 1 out of
// beside: m_Nonzero_InComment-lemmas.thy

class Nonzero_InComment {
    static void m(int x)
    /*: ensures "x ~= 0" */ { }
}
