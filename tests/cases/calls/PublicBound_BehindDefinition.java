// run: -usedp z3:TimeOut=2
// expect: failed
// why: the callee cannot see that it changes the defined variable, so it has not proved the public invariant
// prints: Bounded

class Bag {
    /*: public ghost specvar count :: int = "0"; */

    public void add()
    /*: modifies "this..count" ensures "count = old count + 1" */
    {
        //: count := "count + 1";
    }
}

class Shelf {
    private static Bag bag;
    /*: public static specvar open :: bool;
        public static specvar load :: int;
        vardefs "open == bag ~= null"; "load == bag..Bag.count";
        public invariant Bounded: "open --> load <= 5"; */

    public static void add()
    /*: requires "open" modifies load, "Bag.count" ensures "True" */
    {
        bag.add();
    }
}
