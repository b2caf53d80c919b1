// run: -usedp z3
// run: -resilient -usedp z3
// expect: refused
// why: in a formula, tree and rtrancl_pt are the theory's, so they cannot name a class or a local; a class so named ends the run at its line, -resilient too, and TheoryNames_TakenByLocal has the local alone
// prints: TheoryNames_Taken.java, line 9: Reserved name tree: the theory gives it another meaning
// never-prints: Type error
// never-prints: TypeReconstruct

class tree {
    int size;
}

class TheoryNames {
    static int twice(int n)
    /*: ensures "result = n + n" */
    {
        int rtrancl_pt = n + n;
        return rtrancl_pt;
    }
}
