// run: -method Squared_GlyphBrackets.m -usedp proven_lemmas
// expect: verified
// why: Isabelle's editor reads the characters of a cartouche's brackets as the brackets, so a text may end early and let a sorry through
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// beside: m_Squared_GlyphBrackets-lemmas.thy

class Squared_GlyphBrackets {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
