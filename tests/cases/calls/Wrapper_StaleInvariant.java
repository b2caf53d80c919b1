// run: -usedp z3:TimeOut=2
// expect: failed
// why: the call breaks the invariant of its caller, which must not be assumed afterwards
// prints: InStep

class Bag {
    /*: public ghost specvar count :: int = "0"; */

    public void add()
    /*: modifies "this..count" ensures "count = old count + 1" */
    {
        //: count := "count + 1";
    }
}

class Wrapper {
    private static Bag bag;
    private static int size;
    /*: invariant InStep: "bag ~= null --> size = bag..Bag.count"; */

    public static void add()
    /*: modifies "Bag.count" ensures "True" */
    {
        if (bag != null) {
            bag.add();
        }
    }
}
