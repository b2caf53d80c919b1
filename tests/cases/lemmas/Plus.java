// run: -method Plus.m -usedp proven_lemmas
// expect: verified
// why: functions that agree everywhere agree at one point
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Plus-lemmas.thy

class Plus {
    /*: public static ghost specvar f :: "int => int => int";
        public static ghost specvar g :: "int => int => int"; */
    static void m(int x, int y)
    /*: requires "ALL a b. g a b = f a b" ensures "f x y = g x y" */ { }
}
