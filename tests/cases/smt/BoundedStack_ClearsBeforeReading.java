// run: -method BoundedStack.pop -usedp z3
// expect: failed
// why: pop wipes the slot before reading it and returns null
// prints: failed on proof obligation: 'ProcedureEndPostcondition'
// never-prints: Warning

/** A stack of non-null objects with a capacity fixed at construction. */
class BoundedStack {
    private Object[] slots;
    private int used;

    /*: public specvar size :: int;
        public specvar capacity :: int;
        public specvar storage :: obj;
        vardefs "size == used";
                "capacity == slots..Array.length";
                "storage == slots";

        invariant Ready: "this ~= null --> slots ~= null";
        invariant InRange: "this ~= null --> 0 <= used & used <= slots..Array.length";
        invariant NoHoles:
          "this ~= null --> (ALL k. 0 <= k & k < used --> slots.[k] ~= null)";
        invariant Unshared:
          "this ~= null -->
             (ALL other. other : Object.alloc & other : BoundedStack & other ~= this
                --> other..slots ~= slots)"; */

    public BoundedStack(int limit)
    /*: requires "0 <= limit"
        modifies size, capacity, storage
        ensures "size = 0 & capacity = limit" */
    {
        slots = new Object[limit];
        used = 0;
    }

    public boolean isFull()
    /*: ensures "result <-> size = capacity" */
    {
        return used >= slots.length;
    }

    public void push(Object item)
    /*: requires "item ~= null & size < capacity"
        modifies size, "storage..Array.arrayState"
        ensures "size = old size + 1 & storage.[old size] = item &
                 (ALL k. 0 <= k & k < old size --> storage.[k] = old (storage.[k]))" */
    {
        slots[used] = item;
        used = used + 1;
    }

    public Object peek()
    /*: requires "0 < size"
        ensures "result = storage.[size - 1] & result ~= null" */
    {
        return slots[used - 1];
    }

    public Object pop()
    /*: requires "0 < size"
        modifies size, "storage..Array.arrayState"
        ensures "size = old size - 1 & result = old (storage.[size - 1]) & result ~= null &
                 (ALL k. 0 <= k & k < size --> storage.[k] = old (storage.[k]))" */
    {
        used = used - 1;
        slots[used] = null;
        Object item = slots[used];
        return item;
    }

    public void clear()
    /*: modifies size
        ensures "size = 0" */
    {
        used = 0;
    }
}
