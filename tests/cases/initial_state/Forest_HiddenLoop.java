// run: -method T.m -usedp mona
// run: -method T.m
// run: -class T -usedp mona
// expect: failed
// why: a field that another class defines in private, as a loop, does not start null, though the class of the tree cannot see that definition, and the tree would contradict the loop that the other class's invariant states
// prints: The invariant Forest of T is not shown to hold in the initial state
// never-prints: SUCCEEDED

class T {
    /*: invariant Forest: "tree [D.f]"; */

    public static int m(int x, D p)
    /*: requires "p ~= null"
        ensures "result = x + 1" */
    {
        return x;
    }
}

class D {
    /*: public specvar f :: obj;
        vardefs "f == this";
        public ensured invariant Loop: "ALL (x::obj). x..f = x"; */
}
