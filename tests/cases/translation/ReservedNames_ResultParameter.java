// run: -usedp z3
// expect: refused
// why: the call one(0) would assume 0 = 1
// prints: Reserved name result in ReservedNames.one

class ReservedNames {
    public static int one(int result)
    /*: ensures "result = 1" */
    {
        return 1;
    }
}
