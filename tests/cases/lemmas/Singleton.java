// run: -method Singleton.m -usedp proven_lemmas
// expect: verified
// why: the pairs equal to q are q alone
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Singleton-lemmas.thy

class Singleton {
    /*: public static ghost specvar q :: "int * int"; */
    static void m()
    /*: ensures "{p. EX x y. p = (x, y) & p = q} = {q}" */ { }
}
