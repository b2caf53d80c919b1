// run: -timeout 3 -usedp z3
// expect: failed
// why: what is known of the field says nothing about a bound variable of its name

class BoundLikeField {
    public int size;

    public void test()
    /*: requires "size = 1" ensures "size = 1 & (ALL (size::int). size = 1)" */
    {}
}
