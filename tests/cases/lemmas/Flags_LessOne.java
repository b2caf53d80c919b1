// run: -method Flags_LessOne.m -usedp z3
// expect: failed
// why: the lemma holds for Isabelle's `card`, a natural number, where 0 - 1 is 0
// never-prints: Lemma file proved 1 out of
// beside: m_Flags_LessOne-lemmas.thy

class Flags_LessOne {
    /*: public static ghost specvar raised :: "bool set"; */
    static void m()
    /*: ensures "0 <= card raised - 1" */ { }
}
