// run: -method Sums.m -usedp proven_lemmas
// expect: verified
// why: a statement that Isabelle reads token for token as Vanto prints it proves the sequent
// prints: 0=== Verification SUCCEEDED.
// beside: m_Sums-lemmas.thy

class Sums {
    static void m(int a, int b)
    /*: requires "a = b" ensures "0 + a = 0 + b" */ { }
}
