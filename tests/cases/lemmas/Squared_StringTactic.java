// run: -method Squared_StringTactic.m -usedp proven_lemmas
// expect: verified
// why: a method that runs ML counts as sorry also where a string names it, with an escape
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// beside: m_Squared_StringTactic-lemmas.thy

class Squared_StringTactic {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
