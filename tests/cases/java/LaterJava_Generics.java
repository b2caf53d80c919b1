// run: -usedp z3
// expect: refused
// why: a generic type is named where it is met, not left as a bare parse error
// prints: /LaterJava_Generics.java, line 7: Parsing.Parse_error("generic types are not supported")

class Cell {
    public java.util.List<Integer> items;
}
