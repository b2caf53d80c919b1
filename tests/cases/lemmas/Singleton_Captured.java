// run: -method Singleton_Captured.m -usedp z3
// expect: failed
// why: the set of all pairs is no singleton; the lemmas say `{(x, y). (x, y) = p_1} = {p_1}` in names that the reader may draw for the pair of a set former
// never-prints: Lemma file proved 1 out of
// beside: m_Singleton_Captured-lemmas.thy

class Singleton_Captured {
    /*: public static ghost specvar q :: "int * int"; */
    static void m()
    /*: ensures "{p. EX x y. p = (x, y) & (x, y) = p} = {q}" */ { }
}
