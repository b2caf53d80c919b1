// run: -usedp 'coq:Tactic=intros; intuition; unfold rtrancl_pt in *; eapply Coq.Relations.Relation_Operators.rt_trans; eauto.'
// expect: verified
// why: the closure of a relation that is a set of pairs reaches the provers as reachability by a step in it, which Coq proves transitive

class Reachable {
    /*: public static ghost specvar R :: "(obj * obj) set"; */

    static void trans(Object a, Object b, Object c)
    /*: requires "(a, b) : R^* & (b, c) : R^*" ensures "(a, c) : R^*" */
    {
    }
}
