// run: -method Nonzero_InBlock.m -usedp z3
// expect: failed
// why: a lemma of a locale or a context holds only for the `x` that they fix
// never-prints: Lemma file proved 1 out of
// beside: m_Nonzero_InBlock-lemmas.thy

class Nonzero_InBlock {
    static void m(int x)
    /*: ensures "x ~= 0" */ { }
}
