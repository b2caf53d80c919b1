// run: -method Plus_BindsIntplus.m -usedp z3
// expect: failed
// why: where the lemma binds `intplus`, it is a variable to Isabelle, not Vanto's sum
// never-prints: Lemma file proved 1 out of
// prints: is left out: it binds intplus, a name of Vanto's theory
// beside: m_Plus_BindsIntplus-lemmas.thy

class Plus_BindsIntplus {
    /*: public static ghost specvar f :: "int => int => int";
        public static ghost specvar g :: "int => int => int"; */
    static void m(int x, int y)
    /*: requires "f = g" ensures "x + y = g x y" */ { }
}
