// run: -method Nonneg_QualifiedInExists.m -usedp z3
// expect: failed
// why: a qualified name of HOL inside a quantifier fixes the type of `x` as well
// never-prints: Lemma file proved 1 out of
// prints: The lemma nonneg is left out: it names Nat.Suc, which it does not bind
// beside: m_Nonneg_QualifiedInExists-lemmas.thy

class Nonneg_QualifiedInExists {
    static int m(int x)
    /*: ensures "0 <= result" */ { return x; }
}
