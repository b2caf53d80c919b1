// run: -method Squared_Declared.m -usedp proven_lemmas
// expect: verified
// why: an attribute that only declares a lemma, and a method by its bare name, leave it as it is stated
// prints: 0=== Verification SUCCEEDED.
// never-prints: not read
// beside: m_Squared_Declared-lemmas.thy

class Squared_Declared {
    static void m(int x)
    /*: requires "0 < x" ensures "0 < x * x" */ { }
}
