// run: -method TwoValues_ForTruthValues.m -usedp z3
// expect: failed
// why: the lemma is fixed at the truth values by its `for`, and there are more than two integers
// never-prints: Lemma file proved 1 out of
// beside: m_TwoValues_ForTruthValues-lemmas.thy

class TwoValues_ForTruthValues {
    static void m(int a, int b, int c)
    /*: requires "a ~= b & c ~= a" ensures "c = b" */ { }
}
