// run: -method Alike.m -usedp proven_lemmas
// expect: verified
// why: the lemma of an earlier version sums other parameters, which only its last premise tells
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Alike-lemmas.thy

class Alike {
    static void m(int a0, int a1, int a2, int a3, int a4, int a5, int a6, int a7, int n)
    /*: requires "0 <= a0 & 0 <= a1 & 0 <= a2 & 0 <= a3 & 0 <= a4 & 0 <= a5 & 0 <= a6 & 0 <= a7
                  & a4 + a5 + a6 + a7 <= n"
        ensures "0 <= n" */ { }
}
