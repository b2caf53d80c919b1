// run: -fenwa -class Traversal -usedp z3
// run: -fenwa -nosplitting -nocontext -noinstantiation -extraprecise -nopreddiscovery -refine -class Traversal -usedp z3
// expect: verified
// why: walks along a list never dereference null, and no loop has an invariant

class Item {
    public Item next;
    public int mark;
}

class Traversal {
    public static Item last(Item first)
    /*: requires "first ~= null"
        ensures "result ~= null & result..Item.next = null" */
    {
        Item item = first;
        while (item.next != null) {
            item = item.next;
        }
        return item;
    }

    public static void markLast(Item first)
    /*: requires "first ~= null"
        modifies "Item.mark"
        ensures "True" */
    {
        Item previous = null;
        Item item = first;
        while (item != null) {
            previous = item;
            item = item.next;
        }
        previous.mark = 1;
    }
}
