// run: -method TwoValues_AtIntegers.m -usedp z3
// expect: failed
// why: a lemma about truth values says nothing about integers, of which there are more than two
// never-prints: Lemma file proved 1 out of
// beside: m_TwoValues_AtIntegers-lemmas.thy

class TwoValues_AtIntegers {
    /*: public static ghost specvar g :: "int => int"; */
    static void m(int a, int b, int c)
    /*: requires "g a ~= g b & g c ~= g a" ensures "g c = g b" */ { }
}
