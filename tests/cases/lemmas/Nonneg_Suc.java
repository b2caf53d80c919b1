// run: -method Nonneg_Suc.m -usedp z3
// expect: failed
// why: `Suc` makes `x` a natural number in Isabelle, and says nothing of an integer
// never-prints: Lemma file proved 1 out of
// prints: The lemma nonneg is left out: it names Suc, which it does not bind
// beside: m_Nonneg_Suc-lemmas.thy

class Nonneg_Suc {
    static int m(int x)
    /*: ensures "0 <= result" */ { return x; }
}
