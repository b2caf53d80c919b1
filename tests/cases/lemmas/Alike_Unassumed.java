// run: -method Alike_Unassumed.m -usedp proven_lemmas
// expect: failed
// why: nothing says that a7, a part of the sum, is not negative, as the lemma assumes
// never-prints: Lemma file proved 1 out of
// beside: m_Alike_Unassumed-lemmas.thy

class Alike_Unassumed {
    static void m(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int n)
    /*: requires "0 <= a0 & 0 <= a1 & 0 <= a2 & 0 <= a3 & 0 <= a4 & 0 <= a5 & 0 <= a6
                  & a4 + a5 + a6 + a7 <= n"
        ensures "0 <= n" */ { }
}
