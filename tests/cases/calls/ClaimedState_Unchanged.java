// run: -method Owner.direct -usedp z3:TimeOut=2
// run: -method Owner.throughPrivate -usedp z3:TimeOut=2
// run: -method Owner.throughPublic -usedp z3:TimeOut=2
// expect: failed
// why: however the call reaches the claimed class, its postcondition must not read n = n + 1
// prints: Reached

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
        //: assert Reached: "False";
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
        //: assert Reached: "False";
    }

    public static void throughPublic()
    /*: ensures "Counter.value = old Counter.value + 1" */
    {
        direct();
        //: assert Reached: "False";
    }
}
