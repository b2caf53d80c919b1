// run: -usedp z3:TimeOut=2
// expect: failed
// why: a public definition read from a public field changes with it, also when another class writes
// the field, which must then declare the defined variable
// prints: Box.content_preserved_
class Box {
    public int val;
    /*: public specvar content :: int;
        public vardefs "content == val"; */

    public int get()
    /*: ensures "result = content" */
    {
        return val;
    }
}

class Writer {
    static void bump(Box b)
    /*: requires "b ~= null" modifies "Box.val" ensures "True" */
    {
        int x = b.get();
        b.val = x + 1;
        int y = b.get();
        //: assert "x = y";
    }
}
