// run: -usedp z3
// expect: verified
// why: an invariant over the state of another class is proved again after a call to it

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
            size = size + 1;
        }
    }
}
