// run: -method Difference.m -usedp proven_lemmas
// expect: verified
// why: taking away what is not negative leaves no more
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Difference-lemmas.thy

class Difference {
    static int m(int x, int y)
    /*: requires "0 <= y" ensures "result <= x" */ { return x - y; }
}
