// run: -method Difference_Finite.m -usedp z3
// expect: failed
// why: `finite` makes `x` and `y` sets in Isabelle, of which a difference is a subset
// never-prints: Lemma file proved 1 out of
// prints: The lemma diff_subset is left out: it names finite, which it does not bind
// beside: m_Difference_Finite-lemmas.thy

class Difference_Finite {
    static int m(int x, int y)
    /*: ensures "result <= x" */ { return x - y; }
}
