// run: -method TwoValues.m -usedp proven_lemmas
// expect: verified
// why: a truth value differs from two that differ from each other in neither, and so does its image
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_TwoValues-lemmas.thy

class TwoValues {
    /*: public static ghost specvar g :: "bool => int"; */
    static void m(boolean a, boolean b, boolean c)
    /*: requires "g a ~= g b & g c ~= g a" ensures "g c = g b" */ { }
}
