// run: -method Members.m -usedp proven_lemmas
// expect: verified
// why: the lemma file is the pending theory of this method, with its `sorry` replaced by a proof
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Members-lemmas.thy

class Members {
    static int m(int zero, int member)
    /*: requires "member < zero" ensures "result < zero + 1" */ { return member; }
}
