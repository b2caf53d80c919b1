// run: -method Reading_OtherField.m -usedp proven_lemmas
// expect: failed
// why: the lemma, in compact form, says that a field of p is not 0 where it is 1, and h is not g
// never-prints: Lemma file proved 1 out of
// beside: m_Reading_OtherField-lemmas.thy

class Reading_OtherField {
    int g;
    int h;
    static void m(Reading_OtherField p)
    /*: requires "p ~= null & p..g = 1" ensures "p..h ~= 0" */ { }
}
