// run: -method Exists_Dummy.m -usedp z3
// expect: failed
// why: to Isabelle `EX _x.` binds the dummy `_` and then `x`, so that the lemma says nothing of the `x` outside
// never-prints: Lemma file proved 1 out of
// prints: The lemma nonneg is left out: it is not written as Vanto writes for Isabelle
// beside: m_Exists_Dummy-lemmas.thy

class Exists_Dummy {
    static int m(int x)
    /*: ensures "EX i. 0 <= result" */ { return x; }
}
