// run: -usedp z3
// expect: verified
// why: the Java 1.2 forms of what LaterJava_*.java write in later Java, which Vanto refuses

class Cell {
    public Object item;

    public Object get()
    /*: ensures "result = item" */
    {
        return item;
    }
}

class LaterJava {
    public static int count(Object[] a)
    /*: requires "a ~= null & 0 <= a..Array.length" ensures "result = a..Array.length" */
    {
        int n = 0;
        while /*: inv "0 <= n & n <= a..Array.length" */ (n < a.length) {
            n = n + 1;
        }
        return n;
    }

    public static Cell fresh()
    /*: ensures "result ~= null" */
    {
        Cell c = new Cell();
        return c;
    }
}
