// run: -usedp z3:TimeOut=2
// expect: failed
// why: a constructor may not assume the invariants of its own object
// prints: Set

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
