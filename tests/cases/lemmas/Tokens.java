// run: -method Tokens.m -usedp proven_lemmas
// expect: verified
// why: a type variable, a variable with an index and the dot after a variable are the tokens that Isabelle reads, and the lemma after them counts
// prints: 0=== Verification SUCCEEDED.
// never-prints: not read
// beside: m_Tokens-lemmas.thy

class Tokens {
    static void m(int x)
    /*: requires "0 < x" ensures "0 < x * x" */ { }
}
