// run: -method Zero_OldPending.m -usedp z3
// expect: failed
// why: the old pending theory left `zero` free, and Isabelle read it as HOL's 0
// never-prints: Lemma file proved 1 out of
// beside: m_Zero_OldPending-lemmas.thy

class Zero_OldPending {
    static int m(int zero)
    /*: ensures "result = 0" */ { return zero; }
}
