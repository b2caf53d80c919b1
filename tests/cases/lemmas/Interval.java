// run: -method Interval.m -usedp proven_lemmas
// expect: verified
// why: a node is one of itself and its successor
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Interval-lemmas.thy

class Interval {
    Interval next;
    static void m(Interval p)
    /*: requires "p ~= null" ensures "p : {p..next, p}" */ { }
}
