// run: -usedp z3
// expect: verified
// why: a public invariant over a privately defined variable is proved again after a call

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
    /*: requires "open & load < 5" modifies load, "Bag.count" ensures "True" */
    {
        bag.add();
    }
}
