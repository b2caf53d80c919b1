// run: -method Squared_StringMethod.m -usedp proven_lemmas
// expect: verified
// why: a method that Isabelle checks is believed also where a string names it
// prints: 0=== Verification SUCCEEDED.
// beside: m_Squared_StringMethod-lemmas.thy

class Squared_StringMethod {
    static void m(int x)
    /*: requires "0 < x" ensures "0 < x * x" */ { }
}
