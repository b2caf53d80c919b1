// run: -class Bag -usedp z3
// run: -method Bag.add -usedp z3
// expect: verified
// why: an invariant that says nothing of null lets each method assume it of the others
// never-prints: is not shown to hold in the initial state
class Bag {
    private Object[] items;
    private int count;

    /*: invariant Sane: "this ~= null --> (items ~= null & 0 <= count & count <= items..Array.length)"; */

    public Bag()
    {
        items = new Object[4];
        count = 0;
    }

    public void add(Object x)
    /*: requires "x ~= null" modifies "Array.arrayState" ensures "True" */
    {
        if (count < items.length) {
            items[count] = x;
            count = count + 1;
        }
    }
}
