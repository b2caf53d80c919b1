// run: -usedp z3
// expect: verified
// why: a constructor establishes the invariants of its object, from the initial values of the fields

class Log {
    public Log() {
    }
}

class Positive {
    private int n;
    private int uses;
    private int step = 2;
    private Log log;
    /*: invariant Set: "this ~= null --> 0 < n & log ~= null";
        invariant Counted: "this ~= null --> 0 <= uses & step = 2"; */

    public Positive() {
        log = new Log();
        n = 1;
    }

    public int get()
    /*: ensures "0 < result" */
    {
        return n;
    }

    public static int make()
    /*: ensures "0 < result" */
    {
        Positive made = new Positive();
        return made.get();
    }
}
