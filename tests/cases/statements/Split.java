// run: -usedp z3
// run: -nosastvc -usedp z3
// expect: verified
// why: after a split only its formula is known

class Split {
    public static int twice(int n)
    /*: requires "0 < n" ensures "0 < result" */
    {
        int m = n + 1;
        //: split Cut: "0 < m";
        return m + m;
    }
}
