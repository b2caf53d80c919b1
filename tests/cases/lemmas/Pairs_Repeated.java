// run: -method Pairs_Repeated.m -usedp z3
// expect: failed
// why: we read `{(x, x). P}` as pairs of equal parts, Isabelle as all pairs whose second part meets P
// never-prints: Lemma file proved 1 out of
// prints: The lemma some_pairs is left out: it is not written as Vanto writes for Isabelle
// beside: m_Pairs_Repeated-lemmas.thy

class Pairs_Repeated {
    static void m(int a, int b, int c)
    /*: requires "c < b" ensures "(a, b) : {(x, x). c < x}" */ { }
}
