// run: -method Sorry.m -usedp proven_lemmas
// run: -method Sorry.m -maxvcpar 2 -usedp proven_lemmas
// expect: verified
// why: a lemma proved by sorry is taken on trust, also in a forked copy, and the verdict says so
// prints: 0=== Verification SUCCEEDED (modulo one lemma proved by sorry).
// prints: Note: file m_Sorry-lemmas.thy, line 9: The lemma unused proved no sequent of this run.
// beside: m_Sorry-lemmas.thy

class Sorry {
    static void m(int x, int y)
    /*: requires "0 <= x & x < y" ensures "y * y < x * x & x < y + 1" */ { }
}
