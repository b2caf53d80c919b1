// run: -usedp z3 cvcl e spass mona bapa
// run: -usedp 'coq:Tactic=intros; intuition; unfold rtrancl_pt in *; eapply Coq.Relations.Relation_Operators.rt_trans; eauto.'
// expect: failed
// why: a closure is not symmetric; every prover takes the sequent, and none proves it
// never-prints: type error
// never-prints: Panic
// never-prints: not found

class Reachable {
    /*: public static ghost specvar R :: "(obj * obj) set"; */

    static void trans(Object a, Object b, Object c)
    /*: requires "(a, b) : R^* & (c, b) : R^*" ensures "(a, c) : R^*" */
    {
    }
}
