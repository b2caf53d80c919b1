// run: -method Nonzero_Defined.m -usedp z3
// expect: failed
// why: the lemmas are about the constants `x` and `y` that the file defines
// never-prints: Lemma file proved 1 out of
// beside: m_Nonzero_Defined-lemmas.thy

class Nonzero_Defined {
    static void m(int x)
    /*: ensures "x ~= 0" */ { }
}
