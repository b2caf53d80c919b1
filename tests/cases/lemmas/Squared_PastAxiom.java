// run: -method Squared_PastAxiom.m -usedp proven_lemmas
// expect: failed
// why: the dot after a fact's name ends the proof, so the reading stops at the axiom after it
// prints: Note: file m_Squared_PastAxiom-lemmas.thy, line 2: Vanto does not read the command "axiomatization", so the lemmas from here on are not read.
// never-prints: Lemma file proved 1 out of
// beside: m_Squared_PastAxiom-lemmas.thy

class Squared_PastAxiom {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
