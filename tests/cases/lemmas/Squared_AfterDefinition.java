// run: -method Squared_AfterDefinition.m -usedp proven_lemmas
// expect: failed
// why: a definition may change what later lemmas mean, so the reading stops there and says so
// prints: Note: file m_Squared_AfterDefinition-lemmas.thy, line 3: Vanto does not read the command "definition", so the lemmas from here on are not read.
// never-prints: Lemma file proved 1 out of
// beside: m_Squared_AfterDefinition-lemmas.thy

class Squared_AfterDefinition {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
