// run: -method Squared_AfterTwoMethods.m -usedp proven_lemmas
// expect: verified
// why: `by` takes an initial and a terminal method, so the lemmas after one such proof are read
// prints: 0=== Verification SUCCEEDED.
// never-prints: not read
// beside: m_Squared_AfterTwoMethods-lemmas.thy

class Squared_AfterTwoMethods {
    static void m(int x)
    /*: requires "0 < x" ensures "0 < x * x" */ { }
}
