// run: -usedp z3
// expect: verified
// why: the twin of TheoryNames_Taken, whose class and local are named like functions of the theory

class Link {
    int size;
}

class TheoryNames {
    static int twice(int n)
    /*: ensures "result = n + n" */
    {
        int sum = n + n;
        return sum;
    }
}
