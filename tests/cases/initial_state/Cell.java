// run: -method Cell.m -usedp 'coq:Tactic=intros; destruct H as (N & _ & I & A & _ & _ & P); assert (In _ (Intersection _ Cell Array) null) as C by (rewrite I; constructor); apply Intersection_inv in C; destruct (P null (conj A (proj1 C))) as (y & E & D); exfalso; apply D; rewrite E; exact N.'
// expect: verified
// why: the guarded invariant holds of null, so the check asks the provers of the whole table in vain and keeps it, and a correct method verifies under it with Coq
// never-prints: false of null

class Cell {
    public Cell next;
    /*: invariant SomeOther: "EX (y::obj). y = next & (this ~= null --> y ~= null)"; */

    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}
