// run: -method Identity_OfGhost.m -usedp z3
// expect: failed
// why: `id` in a lemma is the identity of the theory, not a variable that may stand for `g`
// never-prints: Lemma file proved 1 out of
// beside: m_Identity_OfGhost-lemmas.thy

class Identity_OfGhost {
    /*: public static ghost specvar g :: "int => int"; */
    static void m(int x)
    /*: ensures "g x = x" */ { }
}
