// run: -method Nonneg_NestedComment.m -usedp z3
// expect: failed
// why: Isabelle nests comments, so that it reads `Suc x` where a flat comment would hide it
// never-prints: Lemma file proved 1 out of
// prints: The lemma nonneg is left out: it is not written as Vanto writes for Isabelle
// beside: m_Nonneg_NestedComment-lemmas.thy

class Nonneg_NestedComment {
    static int m(int x)
    /*: ensures "0 <= result" */ { return x; }
}
