// run: -method Parity.m -usedp proven_lemmas
// expect: verified
// why: in Vanto's theory, as in Java, the remainder of a negative number is not positive
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Parity-lemmas.thy

class Parity {
    static void m(int x)
    /*: ensures "x mod 2 = 0 | x mod 2 = 1 | x mod 2 = -1" */ { }
}
