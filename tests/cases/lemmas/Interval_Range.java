// run: -method Interval_Range.m -usedp z3
// expect: failed
// why: to Isabelle `{p..q}` is an interval, not the set of `p`'s successor
// never-prints: Lemma file proved 1 out of
// prints: Parse error
// prints: The lemma range is left out: it is not written as Vanto writes for Isabelle
// beside: m_Interval_Range-lemmas.thy

class Interval_Range {
    Interval_Range next;
    static void m(Interval_Range p)
    /*: requires "p ~= null & p..next = null" ensures "p : {p..next} | {p..next} = {}" */ { }
}
