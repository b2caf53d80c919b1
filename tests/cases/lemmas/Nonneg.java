// run: -method Nonneg.m -usedp proven_lemmas
// expect: verified
// why: a square is not negative, and the lemma says so in the names of Vanto's theory
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Nonneg-lemmas.thy

class Nonneg {
    static int m(int x)
    /*: ensures "0 <= result" */ { return x * x; }
}
