// run: -class HiddenStack -usedp z3
// expect: failed
// why: the array was made hidden, but a method knows that only from an invariant; without one, a write to it is a change that modifies must list
// prints: [HiddenStack.push:
// prints: All provers failed on proof obligation: 'Array.arrayState_preserved__FrameCondition_ProcedureEndPostcondition'

/** A stack of non-null objects, as BoundedStack, whose array no client sees. */
class HiddenStack {
    private Object[] slots;
    private int used;

    /*: public specvar size :: int;
        public specvar capacity :: int;
        vardefs "size == used";
                "capacity == slots..Array.length";

        invariant Ready: "this ~= null --> slots ~= null";
        invariant InRange: "this ~= null --> 0 <= used & used <= slots..Array.length";
        invariant Unshared:
          "this ~= null -->
             (ALL other. other : Object.alloc & other : HiddenStack & other ~= this
                --> other..slots ~= slots)"; */

    public HiddenStack(int limit)
    /*: requires "0 <= limit"
        modifies size, capacity
        ensures "size = 0 & capacity = limit" */
    {
        slots = new /*: hidden */ Object[limit];
        used = 0;
    }

    public void push(Object item)
    /*: requires "item ~= null & size < capacity"
        modifies size
        ensures "size = old size + 1" */
    {
        slots[used] = item;
        used = used + 1;
    }

    public void clear()
    /*: modifies size
        ensures "size = 0" */
    {
        used = 0;
    }
}
