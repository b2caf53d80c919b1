// run: -method Another_OfNat.m -usedp z3
// expect: refused
// why: `nat` is no type of Vanto's, which would take it for a type that nothing describes, of which the lemma about Isabelle's natural numbers says nothing
// prints: line 9: No type is named nat; the types are int, bool, obj, unit, universe, objset, T set, T list, T U array, T * U and T => U
// never-prints: Lemma file proved 1 out of
// beside: m_Another_OfNat-lemmas.thy

class Another_OfNat {
    /*: public static ghost specvar n :: nat; */
    static void m()
    /*: ensures "EX k. k ~= n" */ { }
}
