// run: -timeout 3 -usedp z3
// expect: failed
// why: the conditional has the type of the superclass, so f is the superclass's field

class ConditionalOfTwoClasses {
    public int f;

    static int m(ConditionalOfTwoClasses base, Sub sub)
    /*: requires "sub ~= null & sub..Sub.f = 1" ensures "result = 1" */
    {
        return (true ? sub : base).f;
    }
}

class Sub extends ConditionalOfTwoClasses {
    public int f;
}
