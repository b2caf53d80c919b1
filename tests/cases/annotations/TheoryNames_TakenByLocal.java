// run: -usedp z3
// run: -resilient -usedp z3
// expect: refused or failed
// why: a local named like a function of the theory is refused, and -resilient leaves out the statements that name it, which its twin TheoryNames needs
// prints: TheoryNames_TakenByLocal.java, line 9: Reserved name rtrancl_pt in TheoryNames.twice: a class or the theory gives it another meaning
// never-prints: Failure("TypeReconstruct

class TheoryNames {
    static int twice(int n)
    /*: ensures "result = n + n" */
    {
        int rtrancl_pt = n + n;
        if (rtrancl_pt < n) { rtrancl_pt = n; }
        return rtrancl_pt;
    }
}
