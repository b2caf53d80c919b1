// run: -method Index.before -usedp coq
// expect: failed
// why: integers are not natural numbers, whose subtraction stops at zero

class Index {
    public static int before(int i)
    /*: requires "0 <= i" ensures "0 <= result" */
    {
        return i - 1;
    }
}
