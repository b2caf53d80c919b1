// run: -method Distributive.m -usedp proven_lemmas
// expect: verified
// why: union distributes over intersection, and the lemma says so in Isabelle's grouping
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Distributive-lemmas.thy

class Distributive {
    /*: public static ghost specvar a :: objset;
        public static ghost specvar b :: objset;
        public static ghost specvar c :: objset; */
    static void m()
    /*: ensures "a Un (b Int c) = (a Un b) Int (a Un c)" */ { }
}
