// run: -method Nonzero_Abandoned.m -usedp z3
// expect: failed
// why: a lemma that `oops` abandons is not proved
// never-prints: Lemma file proved 1 out of
// beside: m_Nonzero_Abandoned-lemmas.thy

class Nonzero_Abandoned {
    static void m(int x)
    /*: ensures "x ~= 0" */ { }
}
