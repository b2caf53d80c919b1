// run: -method Least_OfNat.m -usedp z3
// expect: failed
// why: a variable named `nat` is no function of the theory, of which Isabelle would prove the lemma
// never-prints: Lemma file proved 1 out of
// beside: m_Least_OfNat-lemmas.thy

class Least_OfNat {
    static int m(int nat)
    /*: ensures "EX x. ALL y. x <= y & x <= result" */ { return nat; }
}
