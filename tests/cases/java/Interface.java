// run: -usedp z3
// expect: verified
// why: a call through the class, which Interface_Call.java makes through the interface

interface Shape {
    int area();
}

class Square implements Shape {
    public int side;

    public int area()
    /*: ensures "result = side * side" */
    {
        return side * side;
    }
}

class Interface {
    public static int measure(Square s)
    /*: requires "s ~= null" ensures "result = s..Square.side * s..Square.side" */
    {
        return s.area();
    }
}
