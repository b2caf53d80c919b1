// run: -usedp z3:TimeOut=2
// run: -nosastvc -usedp z3:TimeOut=2
// expect: failed
// why: what the split leaves out is not known after it

class Split {
    public static int twice(int n)
    /*: requires "0 < n" ensures "0 < result" */
    {
        int m = n + 1;
        //: split Cut: "0 < n";
        return m + m;
    }
}
