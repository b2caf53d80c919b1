// run: -method Pairs.m -usedp proven_lemmas
// expect: verified
// why: a pair whose second part is above c is one of the pairs whose second part is above c
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Pairs-lemmas.thy

class Pairs {
    static void m(int a, int b, int c)
    /*: requires "c < b" ensures "(a, b) : {(x, y). c < y}" */ { }
}
