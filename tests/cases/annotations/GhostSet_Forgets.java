// run: -class Bag -usedp z3
// expect: failed
// why: the wrong twin of GhostSet: the set loses what it held
// never-prints: Unmatched

class Item { }

class Bag {
    /*: public ghost specvar contents :: objset = "{}"; */

    public void add(Item o)
    /*: modifies contents
        ensures "contents = old contents Un {o}" */
    {
        Item last = o;
        //: contents := "{last}";
    }
}
