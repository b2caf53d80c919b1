// run: -usedp z3
// expect: verified
// why: the private state of a claimed class changes with its public variables, and the undeclared ones stay

public /*: claimedby Owner */ class Counter {
    private static int n;
    private static int limit;
    /*: public static specvar value :: int;
        public static specvar bound :: int;
        vardefs "value == n"; "bound == limit"; */

    public static void increment()
    /*: modifies value ensures "value = old value + 1" */
    {
        n = n + 1;
    }
}

class Owner {
    /*: invariant Unbounded: "Counter.bound = 0"; */

    public static void direct()
    /*: ensures "Counter.value = old Counter.value + 1" */
    {
        Counter.increment();
    }

    private static void helper()
    /*: requires "theinvs" modifies "Counter.value"
        ensures "theinvs & Counter.value = old Counter.value + 1" */
    {
        Counter.increment();
    }

    public static void throughPrivate()
    /*: ensures "Counter.value = old Counter.value + 1" */
    {
        helper();
    }

    public static void throughPublic()
    /*: ensures "Counter.value = old Counter.value + 1" */
    {
        direct();
    }
}
