// run: -method Composed.m -usedp proven_lemmas
// expect: verified
// why: the lemma is the pending theory's own, with every parenthesis that Vanto prints
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Composed-lemmas.thy

class Composed {
    /*: public static ghost specvar R :: "(obj * obj) set";
        public static ghost specvar S :: "(obj * obj) set";
        public static ghost specvar T :: objset; */
    static void m()
    /*: requires "ALL a b. (a, b) : S --> a ~: T" ensures "R `` (S `` T) = {}" */ { }
}
