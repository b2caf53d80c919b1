// run: -method Nonzero.m -usedp proven_lemmas
// expect: verified
// why: the lemma stands at the top level of a theory that imports Vanto, among comments and prose
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Nonzero-lemmas.thy

class Nonzero {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x ~= 0" */ { }
}
