// run: -method Least.m -usedp proven_lemmas
// expect: verified
// why: the lemma is the sequent with `n` for the variable `nat`, which names no function here
// prints: Lemma file proved 1 out of 1 sequents.
// beside: m_Least-lemmas.thy

class Least {
    static int m(int nat)
    /*: requires "0 <= nat" ensures "EX x. ALL y. 0 <= y --> x <= y & x <= result" */ { return nat; }
}
