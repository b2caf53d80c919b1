// run: -method Buffer.peek -usedp z3:TimeOut=2
// expect: failed
// why: a public method may write a hidden array without declaring it, and its own class sees that

class Buffer {
    private static Object[] slots;
    //: invariant "slots ~= null --> slots : hidden & 0 < slots..Array.length"

    public static void clear() {
        if (slots != null) {
            slots[0] = null;
        }
    }

    public static void peek() {
        Object[] seen = slots;
        if (seen != null) {
            Object before = seen[0];
            clear();
            Object after = seen[0];
            //: assert "before = after"
        }
    }
}
