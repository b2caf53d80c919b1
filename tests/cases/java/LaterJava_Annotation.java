// run: -usedp z3
// expect: refused
// why: a Java annotation is named where it is met
// prints: /LaterJava_Annotation.java, line 9: Parsing.Parse_error("Java annotations are not supported: @Deprecated")

class Cell {
    public Object item;

    @Deprecated
    public Object get()
    /*: ensures "result = item" */
    {
        return item;
    }
}
