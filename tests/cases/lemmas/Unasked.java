// run: -method Unasked.m -usedp isa
// expect: failed
// why: with isa named the lemma file is not asked, and the run says so in place of a note on each lemma
// standins: isabelle-process fails a lemma that does not look provable
// prints: Note: the lemma file m_Unasked-lemmas.thy was not asked in this run, since -usedp names isa
// never-prints: proved no sequent
// beside: m_Unasked-lemmas.thy

class Unasked {
    static void m(int x, int y)
    /*: requires "0 <= x & x < y" ensures "x < y + 1" */ { }
}
