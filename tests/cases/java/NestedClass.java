// run: -usedp z3
// expect: verified
// why: the class that NestedClass_Inner.java nests, declared beside it

class Cell {
    public int value;
}

class NestedClass {
    public static void clear(Cell c)
    /*: requires "c ~= null" modifies "c..Cell.value" ensures "c..Cell.value = 0" */
    {
        c.value = 0;
    }
}
