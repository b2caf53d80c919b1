// run: -method A.m -usedp z3
// run: -resilient -method A.m -usedp z3
// expect: failed or refused
// why: a field of the program starts null whatever a definition says, so the definition is refused, and -resilient leaves it out: otherwise the invariant of the class that claims the field, shown of null fields, would contradict the other class's invariant, shown from the definition
// prints: Cannot define B.f, a variable of the program
// never-prints: SUCCEEDED

class A {
    /*: invariant Nulls: "ALL (x::obj). x..B.f = null"; */

    public static int m(int x, B p)
    /*: requires "p ~= null"
        ensures "result = x + 1" */
    {
        return x;
    }
}

class B {
    public /*: claimedby A */ B f;
    /*: vardefs "f == this";
        public ensured invariant Loop: "ALL (x::obj). x..f = x"; */
}
