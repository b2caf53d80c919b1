// run: -method Bag.add -usedp z3
// run: -class Bag -usedp z3
// expect: failed
// why: an invariant ranges over null, whose reference fields are null, so this one holds nowhere and every method of the class would assume False
// prints: Bag_FalseOfNull.java, line 12: The invariant Sane of Bag is not shown to hold in the initial state
// prints: write it as "this ~= null --> (items ~= null & 0 <= count & count <= items..Array.length)".
// never-prints: SUCCEEDED
class Bag {
    private Object[] items;
    private int count;

    /*: invariant Sane: "items ~= null & 0 <= count & count <= items..Array.length"; */

    public Bag()
    {
        items = new Object[4];
        count = 0;
    }

    public void add(Object x)
    /*: requires "x ~= null" modifies "Array.arrayState" ensures "True" */
    {
        items[count + 5] = x;
    }
}
