// run: -method Composed_Unparenthesized.m -usedp proven_lemmas
// expect: failed
// why: Isabelle groups R `` S `` T as R `` (S `` T); without the parentheses that Vanto prints the lemma says nothing of (R `` S) `` T
// prints: it is not written as Vanto prints it, which would be
// prints: (((Composed_Unparenthesized_R``Composed_Unparenthesized_S) `` Composed_Unparenthesized_T) === {})
// never-prints: Lemma file proved
// beside: m_Composed_Unparenthesized-lemmas.thy

class Composed_Unparenthesized {
    /*: public static ghost specvar R :: "((obj * obj) * (obj * obj)) set";
        public static ghost specvar S :: "(obj * obj) set";
        public static ghost specvar T :: objset; */
    static void m()
    /*: requires "ALL a b. (a, b) : S --> a ~: T" ensures "(R `` S) `` T = {}" */ { }
}
