// run: -method Quartic.m -usedp proven_lemmas
// expect: verified
// why: a lemma proves a sequent that it states under other names for the variables that it binds
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Quartic-lemmas.thy

class Quartic {
    static void m(int x, int y)
    /*: requires "0 <= x & x < y" ensures "x * x * x * x < y * y * y * y" */ { }
}
