// run: -method Cell.m -usedp 'coq:Tactic=intros; destruct H as (N & _ & I & A & _ & _ & P); assert (In _ (Intersection _ Cell Array) null) as C by (rewrite I; constructor); apply Intersection_inv in C; destruct (P null (conj A (proj1 C))) as (y & E & D); exfalso; apply D; rewrite E; exact N.'
// run: -method Cell.m -usedp test_valid
// expect: refused
// why: the invariant is false of null in a form that the built-in checker does not refute, and a Coq tactic that finds the contradiction among the assumptions would prove the wrong method; a run that names no automatic prover asks those of the whole table whether the facts about null refute it
// prints: line 10: The invariant SomeOther of Cell is false of null
// never-prints: SUCCEEDED

class Cell {
    public Cell next;
    /*: invariant SomeOther: "EX (y::obj). y = next & y ~= null"; */

    static void m(int x)
    /*: ensures "x = x + 1" */
    {
    }
}
