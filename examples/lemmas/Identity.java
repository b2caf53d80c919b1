// run: -method Identity.m -usedp proven_lemmas
// expect: verified
// why: the lemma is the sequent itself, with other names for its variables
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Identity-lemmas.thy

class Identity {
    /*: public static ghost specvar g :: "int => int"; */
    static void m(int x)
    /*: requires "ALL y. g y = y" ensures "g x = x" */ { }
}
