// run: -usedp z3
// expect: refused
// why: an inner class is not taken, and it is named as written
// prints: /NestedClass_Inner.java, line 8: Inner classes not supported: inner class Cell. Error in class NestedClass.
// never-prints: CellError

class NestedClass {
    static class Cell {
        public int value;
    }

    public static void clear(Cell c)
    /*: requires "c ~= null" modifies "c..Cell.value" ensures "c..Cell.value = 0" */
    {
        c.value = 0;
    }
}
