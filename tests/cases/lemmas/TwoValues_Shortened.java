// run: -method TwoValues_Shortened.m -usedp z3
// expect: failed
// why: `(a & a) = a` makes `a` a truth value; read as written, the lemma says nothing of integers
// never-prints: Lemma file proved 1 out of
// beside: m_TwoValues_Shortened-lemmas.thy

class TwoValues_Shortened {
    static void m(int a, int b, int c)
    /*: requires "a ~= b & c ~= a" ensures "c = b" */ { }
}
