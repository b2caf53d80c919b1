// run: -usedp z3
// expect: verified
// why: every operation that could throw is guarded

class Cell {
    public Cell next;
    private void touch() {}

    public static void fields(Cell c)
    /*: modifies "c..next" ensures "c ~= null --> c..next = old (c..next)" */
    {
        if (c != null) {
            c.next = c.next;
            c.touch();
        }
    }

    public static void elements(Object[] a, int i)
    /*: modifies "Array.arrayState" ensures "True" */
    {
        if (a != null && 0 <= i && i < a.length) {
            a[i] = a[0];
        }
    }

    public static Cell narrow(Object o)
    /*: ensures "result : Cell" */
    {
        if (o instanceof Cell) {
            return (Cell) o;
        }
        return null;
    }

    public static int quotient(int x, int y) {
        return y == 0 ? 0 : x / y;
    }
}
