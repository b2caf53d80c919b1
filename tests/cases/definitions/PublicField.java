// run: -usedp z3:TimeOut=2
// run: -usedp cvcl
// expect: verified
// why: a class that writes a public field sees a public definition read from it change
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
    /*: requires "b ~= null" modifies "Box.val", "Box.content" ensures "True" */
    {
        int x = b.get();
        b.val = x + 1;
        int y = b.get();
        //: assert "y = x + 1";
    }
}
