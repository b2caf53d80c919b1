// run: -method Reading_Compact.m -usedp proven_lemmas
// expect: verified
// why: the compact form of a pending proof writes a field read `(f p)`, which is `fieldRead f p`
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Reading_Compact-lemmas.thy

class Reading_Compact {
    int g;
    static void m(Reading_Compact p)
    /*: requires "p ~= null & p..g = 1" ensures "p..g ~= 0" */ { }
}
