// run: -method Cell.m -usedp 'coq:Tactic=intros; destruct H as (N & _ & I & A & _ & _ & P); assert (In _ (Intersection _ Cell Array) null) as C by (rewrite I; constructor); apply Intersection_inv in C; destruct (P null (conj A (proj1 C))) as (y & E & D); exfalso; apply D; rewrite E; exact N.'
// run: -method Cell.m -usedp bapa 'coq:Tactic=intros; destruct H as (N & _ & I & A & _ & _ & P); assert (In _ (Intersection _ Cell Array) null) as C by (rewrite I; constructor); apply Intersection_inv in C; destruct (P null (conj A (proj1 C))) as (y & E & D); exfalso; apply D; rewrite E; exact N.'
// run: -method Cell.m -usedp card 'coq:Tactic=intros; destruct H as (N & _ & I & A & _ & _ & P); assert (In _ (Intersection _ Cell Array) null) as C by (rewrite I; constructor); apply Intersection_inv in C; destruct (P null (conj A (proj1 C))) as (y & E & D); exfalso; apply D; rewrite E; exact N.'
// run: -method Cell.m -usedp test_valid
// expect: failed
// why: the invariant is false of null in a form that the built-in checker does not refute, and a Coq tactic that finds the contradiction among the assumptions proves the wrong method, beside provers that refute nothing
// prints: line 12: The invariant SomeOther of Cell is not shown to hold in the initial state
// never-prints: SUCCEEDED

class Cell {
    public Cell next;
    /*: invariant SomeOther: "EX (y::obj). y = next & y ~= null"; */

    static void m(int x)
    /*: ensures "x = x + 1" */
    {
    }
}
