// run: -method Distributive_AsGrouped.m -usedp z3
// expect: failed
// why: Isabelle reads the lemma as `a Un (b Int c) = ...`, for `Int` binds more tightly than `Un`
// never-prints: Lemma file proved 1 out of
// beside: m_Distributive_AsGrouped-lemmas.thy

class Distributive_AsGrouped {
    /*: public static ghost specvar a :: objset;
        public static ghost specvar b :: objset;
        public static ghost specvar c :: objset; */
    static void m()
    /*: ensures "(a Un b) Int c = (a Un b) Int (a Un c)" */ { }
}
