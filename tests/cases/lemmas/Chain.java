// run: -method Chain.m -usedp proven_lemmas
// expect: verified
// why: a lemma groups a product of three as Isabelle does, and the annotations group it the other way
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Chain-lemmas.thy

class Chain {
    static void m(int x)
    /*: ensures "(x * x * x - x) mod 3 = 0" */ { }
}
