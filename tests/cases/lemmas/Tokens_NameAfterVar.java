// run: -method Tokens_NameAfterVar.m -usedp proven_lemmas
// expect: failed
// why: a variable takes no name after its dot, so the proof ends there and the reading stops at the ML that follows it
// prints: Note: file m_Tokens_NameAfterVar-lemmas.thy, line 4: Vanto does not read the command "declaration", so the lemmas from here on are not read.
// never-prints: Lemma file proved 1 out of
// beside: m_Tokens_NameAfterVar-lemmas.thy

class Tokens_NameAfterVar {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
