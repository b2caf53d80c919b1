// run: -method Parity_ImportsMain.m -usedp z3
// expect: failed
// why: in Main, `mod` rounds down, while in Java -1 mod 2 is -1
// never-prints: Lemma file proved 1 out of
// prints: is not read: it does not import Vanto alone
// beside: m_Parity_ImportsMain-lemmas.thy

class Parity_ImportsMain {
    static void m(int x)
    /*: ensures "x mod 2 = 0 | x mod 2 = 1" */ { }
}
