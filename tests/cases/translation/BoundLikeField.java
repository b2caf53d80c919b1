// run: -usedp z3
// expect: verified
// why: a bound variable hides the field of its name

class BoundLikeField {
    public int size;

    public void test()
    /*: requires "size = 1" ensures "size = 1 & (EX (size::int). size = 1)" */
    {}
}
