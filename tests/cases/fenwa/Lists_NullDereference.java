// run: -fenwa -method Lists.lastByTwos -usedp z3
// run: -fenwa -method Lists.markLastOfAny -usedp z3
// run: -fenwa -method Lists.walkSideBySide -usedp z3
// expect: refused
// prints: COUNTEREXAMPLE:
// why: each walk may dereference null

class Item { public Item next; public int mark; }

class Lists {
    public static Item lastByTwos(Item first)
    /*: requires "first ~= null" ensures "True" */
    {
        Item item = first;
        while (item.next != null) { item = item.next.next; }
        return item;
    }

    public static void markLastOfAny(Item first)
    /*: modifies "Item.mark" ensures "True" */
    {
        Item previous = null;
        Item item = first;
        while (item != null) { previous = item; item = item.next; }
        previous.mark = 1;
    }

    // The two updates differ only in their variable, and what holds of one fails for the other.
    public static void walkSideBySide(Item cycle, Item chain, int n)
    /*: requires "cycle ~= null & cycle..Item.next = cycle & chain ~= null" ensures "True" */
    {
        Item x = cycle;
        Item y = chain;
        int i = 0;
        while (i < n) { x = x.next; y = y.next; i = i + 1; }
    }
}
