// run: -method Another.m -usedp proven_lemmas
// expect: verified
// why: there is an integer other than n, and the lemma, typed, is the pending theory's own
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Another-lemmas.thy

class Another {
    /*: public static ghost specvar n :: int; */
    static void m()
    /*: ensures "EX k. k ~= n" */ { }
}
