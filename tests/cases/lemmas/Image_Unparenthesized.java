// run: -method Image_Unparenthesized.m -usedp z3
// expect: failed
// why: Isabelle reads the lemma's `R `` S `` T` as `R `` (S `` T)`, and `(R `` S) `` T` is {p} for S = {(null, null)}, T = {p}, R = {((null, null), (p, p))}
// never-prints: Lemma file proved 1 out of
// beside: m_Image_Unparenthesized-lemmas.thy

class Image_Unparenthesized {
    /*: public static ghost specvar R :: "((obj * obj) * (obj * obj)) set";
        public static ghost specvar S :: "(obj * obj) set";
        public static ghost specvar T :: objset; */
    static void m()
    /*: requires "ALL a b. (a, b) : S --> a ~: T" ensures "(R `` S) `` T = {}" */ { }
}
