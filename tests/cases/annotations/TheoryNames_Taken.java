// run: -usedp z3
// expect: refused
// why: in a formula, tree and rtrancl_pt are the theory's, so they cannot name a class or a local
// prints: Reserved name tree: the theory gives it another meaning
// prints: Reserved name rtrancl_pt in TheoryNames.twice: a class or the theory gives it another meaning
// never-prints: Type error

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
