// run: -method W.m -usedp z3
// run: -resilient -class W -usedp z3
// expect: verified
// why: a public specification variable with one definition starts with its declared value, which the public invariant states

class D {
    /*: public static specvar z :: int = "2";
        public vardefs "z == 2";
        public invariant Two: "z = 2"; */
}

class W {
    static int m(int x)
    /*: ensures "result = x + 1" */
    {
        return x + 1;
    }
}
