// run: -method Quartic_Curried.m -usedp proven_lemmas
// expect: verified
// why: premises written one after the other, `A ==> B ==> C`, are those of `[| A; B |] ==> C`
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Quartic_Curried-lemmas.thy

class Quartic_Curried {
    static void m(int x, int y)
    /*: requires "0 <= x & x < y" ensures "x * x * x * x < y * y * y * y" */ { }
}
