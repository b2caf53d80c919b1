// run: -method Difference_Renotated.m -usedp z3
// expect: failed
// why: after its `notation`, the theory writes `-` for a sum, and the lemma says that sums commute
// never-prints: Lemma file proved 1 out of
// beside: m_Difference_Renotated-lemmas.thy

class Difference_Renotated {
    static void m(int a, int b)
    /*: ensures "a - b = b - a" */ { }
}
