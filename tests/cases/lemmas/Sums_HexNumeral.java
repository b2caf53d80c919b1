// run: -method Sums_HexNumeral.m -usedp proven_lemmas
// expect: failed
// why: Isabelle reads 0xa as the numeral ten, where Vanto's own lexer reads 0 and a variable
// never-prints: Lemma file proved 1 out of
// prints: Isabelle's tokens of the two differ at "0xa"
// beside: m_Sums_HexNumeral-lemmas.thy

class Sums_HexNumeral {
    static void m(int a, int b)
    /*: ensures "0 + a = 0 + b" */ { }
}
