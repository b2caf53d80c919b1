// run: -usedp z3:TimeOut=2
// expect: failed
// why: clients can speak of the array in a public field, so the frame that they assume must be proved
// prints: FrameCondition

class Shelf {
    public /*: encap */ Object[] slots;

    public /*: encap */ void clearFirst(Object[] other)
    /*: requires "slots ~= null & 0 < slots..Array.length"
        modifies "other..Array.arrayState" ensures "True" */
    {
        slots[0] = null;
    }
}
