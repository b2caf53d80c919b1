// run: -method Parity_VantoBeside.m -usedp z3
// expect: failed
// why: Isabelle takes the Vanto.thy beside the lemma file, here Main alone, in which `mod` rounds down
// never-prints: Lemma file proved 1 out of
// prints: is not read: a Vanto.thy stands beside it
// beside: m_Parity_VantoBeside-lemmas.thy shadow/Vanto.thy

class Parity_VantoBeside {
    static int m(int x)
    /*: ensures "result = 0 | result = 1" */ { return x % 2; }
}
