// run: -method Index.before -usedp coq
// run: -method Index.before -usedp 'coq:Tactic=Admitted. Goal True. trivial.'
// run: -method Index.before -usedp 'coq:Tactic=Abort. Goal True. trivial. Save Index_before_1. Goal True. trivial.'
// expect: failed
// why: integers are not natural numbers, whose subtraction stops at zero; and a lemma that a
// tactic admits, or gives the name of the obligation to a proof of something else, is not proved

class Index {
    public static int before(int i)
    /*: requires "0 <= i" ensures "0 <= result" */
    {
        return i - 1;
    }
}
