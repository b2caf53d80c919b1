// run: -method Nonneg_IllTyped.m -usedp z3
// expect: verified
// why: a lemma whose types do not fit is left out, and told once, at its line; z3 proves the rest
// prints: m_Nonneg_IllTyped-lemmas.thy, line 3: The lemma nonneg is left out: its types do not fit.
// never-prints: tried to match type
// beside: m_Nonneg_IllTyped-lemmas.thy

class Nonneg_IllTyped {
    static int m(int x)
    /*: ensures "0 <= result" */ { return x * x; }
}
