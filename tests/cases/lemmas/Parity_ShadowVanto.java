// run: -method Parity_ShadowVanto.m -usedp z3
// expect: failed
// why: a theory Vanto of another folder may be Main alone, in which `mod` rounds down
// never-prints: Lemma file proved 1 out of
// prints: is not read: it imports a theory Vanto of another folder
// beside: m_Parity_ShadowVanto-lemmas.thy

class Parity_ShadowVanto {
    static int m(int x)
    /*: ensures "result = 0 | result = 1" */ { return x % 2; }
}
