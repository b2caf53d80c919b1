// run: -method Nonzero_Qualified.m -usedp z3
// expect: failed
// why: each lemma is qualified after its statement, and holds only for positive x
// never-prints: Lemma file proved 1 out of
// beside: m_Nonzero_Qualified-lemmas.thy

class Nonzero_Qualified {
    static void m(int x)
    /*: ensures "x ~= 0" */ { }
}
