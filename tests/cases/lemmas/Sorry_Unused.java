// run: -method Sorry_Unused.m -usedp proven_lemmas
// expect: verified
// why: a lemma proved by sorry that proves no sequent takes nothing on trust
// prints: 0=== Verification SUCCEEDED.
// prints: Note: file m_Sorry_Unused-lemmas.thy, line 5: The lemma helper proved no sequent of this run.
// beside: m_Sorry_Unused-lemmas.thy

class Sorry_Unused {
    static void m(int x, int y)
    /*: requires "0 <= x & x < y" ensures "x < y + 1" */ { }
}
