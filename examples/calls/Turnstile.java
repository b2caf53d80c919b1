// run: -usedp z3
// expect: verified
// why: a class keeps its state in an object of a class that it claims

public /*: claimedby Turnstile */ class Tally {
    private int count;

    /*: public specvar total :: int;
        vardefs "total == count";
        invariant Natural: "0 <= count"; */

    public Tally()
    /*: modifies "this..total" ensures "total = 0" */
    {
    }

    public void add()
    /*: modifies "this..total" ensures "total = old total + 1" */
    {
        count = count + 1;
    }

    public int read()
    /*: ensures "result = total & 0 <= result" */
    {
        return count;
    }
}

class Turnstile {
    private static Tally tally;

    /*: public static specvar open :: bool;
        public static specvar visitors :: int;
        vardefs "open == tally ~= null"; "visitors == tally..Tally.total"; */

    public static void unlock()
    /*: modifies open, visitors ensures "open & visitors = 0" */
    {
        tally = new Tally();
    }

    public static int admit()
    /*: requires "open" modifies visitors
        ensures "visitors = old visitors + 1 & result = visitors" */
    {
        tally.add();
        return tally.read();
    }
}
