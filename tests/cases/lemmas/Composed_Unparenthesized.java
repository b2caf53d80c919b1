// run: -method Composed_Unparenthesized.m -usedp proven_lemmas
// expect: failed
// why: the pending lemma without the parentheses that Vanto prints is left out, and its warning shows it as Isabelle reads it, of R `` (S `` T)
// prints: it is not written as Vanto prints it, which would be
// prints: ((Composed_Unparenthesized_R `` (Composed_Unparenthesized_S``Composed_Unparenthesized_T)) === {})
// never-prints: Lemma file proved 1 out of
// beside: m_Composed_Unparenthesized-lemmas.thy

class Composed_Unparenthesized {
    /*: public static ghost specvar R :: "((obj * obj) * (obj * obj)) set";
        public static ghost specvar S :: "(obj * obj) set";
        public static ghost specvar T :: objset; */
    static void m()
    /*: requires "ALL a b. (a, b) : S --> a ~: T" ensures "(R `` S) `` T = {}" */ { }
}
