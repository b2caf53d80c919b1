// run: -method Sup_OfGhost.m -usedp z3
// expect: failed
// why: `sup` is the maximum in Isabelle, not a variable that may stand for the ghost `g`
// never-prints: Lemma file proved 1 out of
// beside: m_Sup_OfGhost-lemmas.thy

class Sup_OfGhost {
    /*: public static ghost specvar g :: "int => int => int"; */
    static void m(int x, int y)
    /*: ensures "x <= g x y" */ { }
}
