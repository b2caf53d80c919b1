// run: -usedp z3
// expect: refused
// why: an anonymous class is refused by name, at its statement
// prints: /LaterJava_AnonymousClass.java, line 15, in method LaterJava.fresh: Unrecognized expression: anonymous classes are not supported; declare a class
// never-prints: invalid empty type name

class Cell {
    public Object item;
}

class LaterJava {
    public static Cell fresh()
    /*: ensures "result ~= null" */
    {
        Cell c = new Cell() { };
        return c;
    }
}
