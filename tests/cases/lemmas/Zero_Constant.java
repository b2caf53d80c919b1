// run: -method Zero_Constant.m -usedp z3
// expect: failed
// why: a name that the lemma does not bind is Isabelle's: `zero` is 0, not the parameter
// never-prints: Lemma file proved 1 out of
// beside: m_Zero_Constant-lemmas.thy

class Zero_Constant {
    static void m(int zero)
    /*: requires "True" ensures "zero = 0" */ { }
}
