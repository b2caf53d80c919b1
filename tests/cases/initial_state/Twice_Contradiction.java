// run: -resilient -method W.m -usedp z3
// run: -resilient -class W -usedp z3
// expect: failed
// why: -resilient leaves out both definitions of a variable that is defined in public and in private, which the class and its clients would each go by, so that together they contradict each other
// prints: D.z has both a public and a private definition
// never-prints: SUCCEEDED

class D {
    /*: public static specvar z :: int = "2";
        public vardefs "z == 1";
        vardefs "z == 2";
        public invariant Two: "z = 2"; */
}

class W {
    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x;
    }
}
