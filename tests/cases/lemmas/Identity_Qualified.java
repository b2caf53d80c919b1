// run: -method Identity_Qualified.m -usedp z3
// expect: failed
// why: a qualified name is a constant, and Isabelle binds no qualified name
// never-prints: Lemma file proved 1 out of
// beside: m_Identity_Qualified-lemmas.thy

class Identity_Qualified {
    /*: public static ghost specvar g :: "int => int"; */
    static void m(int x)
    /*: ensures "g x = x" */ { }
}
