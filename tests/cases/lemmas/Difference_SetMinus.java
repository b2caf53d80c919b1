// run: -method Difference_SetMinus.m -usedp z3
// expect: failed
// why: Vanto.thy's `setminus`, which the printer never writes, makes `x` and `y` sets in Isabelle
// never-prints: Lemma file proved 1 out of
// prints: The lemma diff_subset is left out: it names setminus, which it does not bind
// beside: m_Difference_SetMinus-lemmas.thy

class Difference_SetMinus {
    static int m(int x, int y)
    /*: ensures "result <= x" */ { return x - y; }
}
