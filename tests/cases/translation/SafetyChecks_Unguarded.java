// run: -timeout 3 -usedp z3
// expect: failed
// why: each method can throw, and each check is named in the report
// prints: NullCheckFieldCell_next
// prints: ObjNullCheck
// prints: c_NotNullCheck
// prints: TypecastIntoCell
// prints: division by zero
// prints: ReadArrayBoundsCheck
// prints: ArrayNullCheck
// prints: WriteArrayBoundsCheck

class Cell {
    public Cell next;
    private void touch() {}

    public static Cell read(Cell c) { return c.next; }
    public static void write(Cell c) /*: modifies "Cell.next" ensures "True" */ { c.next = null; }
    public static void call(Cell c) { c.touch(); }
    public static Cell narrow(Object o) { return (Cell) o; }
    public static int quotient(int x, int y) { return x / y; }
    public static Object load(Object[] a) { return a[0]; }
    public static void store(Object[] a) /*: modifies "Array.arrayState" ensures "True" */ {
        a[0] = null;
    }
}
