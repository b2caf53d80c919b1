// run: -usedp z3
// expect: refused
// why: a class writes another class's field and an array element that private definitions read
// prints: User.bump changes Box.val, which the definition of Box.content reads
// prints: User.replace changes Array.arrayState, which the definition of Holder.first reads

class Box {
    public int val;
    /*: public specvar content :: int;
        vardefs "content == val"; */

    public int get()
    /*: ensures "result = content" */
    {
        return val;
    }
}

class Holder {
    public Object[] items;
    /*: public specvar first :: obj;
        vardefs "first == items.[0]"; */

    public Object get()
    /*: requires "items ~= null & 0 < items..Array.length" ensures "result = first" */
    {
        return items[0];
    }
}

class User {
    static void bump(Box b)
    /*: requires "b ~= null" modifies "Box.val" ensures "True" */
    {
        int x = b.get();
        b.val = x + 1;
        int y = b.get();
        //: assert "x = y";
    }

    static void replace(Holder h, Object o)
    /*: requires "h ~= null & h..Holder.items ~= null & 0 < h..Holder.items..Array.length"
        modifies "Array.arrayState" ensures "True" */
    {
        Object x = h.get();
        Object[] a = h.items;
        a[0] = o;
        Object y = h.get();
        //: assert "x = y";
    }
}
