// run: -method Image.m -usedp proven_lemmas
// expect: verified
// why: `R `` S `` T` is `R `` (S `` T)`, and `S `` T` is empty
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Image-lemmas.thy

class Image {
    /*: public static ghost specvar R :: "(obj * obj) set";
        public static ghost specvar S :: "(obj * obj) set";
        public static ghost specvar T :: objset; */
    static void m()
    /*: requires "ALL a b. (a, b) : S --> a ~: T" ensures "R `` S `` T = {}" */ { }
}
