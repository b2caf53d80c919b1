// run: -method Flags.m -usedp proven_lemmas
// expect: verified
// why: a set of truth values has at most two elements
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Flags-lemmas.thy

class Flags {
    /*: public static ghost specvar raised :: "bool set"; */
    static void m()
    /*: ensures "card raised <= 2" */ { }
}
