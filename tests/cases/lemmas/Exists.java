// run: -method Exists.m -usedp proven_lemmas
// expect: verified
// why: a square is not negative, whatever the quantifier that does not bind it
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Exists-lemmas.thy

class Exists {
    static int m(int x)
    /*: ensures "EX i. 0 <= result" */ { return x * x; }
}
