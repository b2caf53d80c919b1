// run: -class Bag -usedp z3
// expect: verified
// why: a ghost set of each object, assigned a union, passes the encapsulation analysis in silence
// never-prints: Unmatched

class Item { }

class Bag {
    /*: public ghost specvar contents :: objset = "{}"; */

    public void add(Item o)
    /*: modifies contents
        ensures "contents = old contents Un {o}" */
    {
        Item last = o;
        //: contents := "contents Un {last}";
    }
}
