// run: -method Nonneg_PrimedName.m -usedp z3
// expect: failed
// why: to Isabelle `comment''` and `y''` are names, and what lies between them makes `x` a natural number
// never-prints: Lemma file proved 1 out of
// prints: The lemma nonneg is left out: it is not written as Vanto writes for Isabelle
// beside: m_Nonneg_PrimedName-lemmas.thy

class Nonneg_PrimedName {
    static int m(int x)
    /*: ensures "0 <= result" */ { return x; }
}
