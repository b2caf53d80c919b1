// run: -method Flags_OfObjects.m -usedp z3
// expect: failed
// why: a set of objects may have more than two elements
// never-prints: Lemma file proved 1 out of
// beside: m_Flags_OfObjects-lemmas.thy

class Flags_OfObjects {
    /*: public static ghost specvar raised :: objset; */
    static void m()
    /*: ensures "card raised <= 2" */ { }
}
