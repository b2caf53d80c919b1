// run: -method Squared_AfterProofByDot.m -usedp proven_lemmas
// expect: verified
// why: the proofs `.` and `..` after a fact's name end where Isabelle ends them
// prints: 0=== Verification SUCCEEDED.
// never-prints: not read
// beside: m_Squared_AfterProofByDot-lemmas.thy

class Squared_AfterProofByDot {
    static void m(int x)
    /*: requires "0 < x" ensures "0 < x * x" */ { }
}
