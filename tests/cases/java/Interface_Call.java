// run: -usedp z3
// expect: refused
// why: nothing ties the contract of area in Square to a call through Shape
// prints: /Interface_Call.java, line 25: calls through an interface are not supported: area of interface Shape
// never-prints: Failed to retrieve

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
    public static int measure(Shape s)
    /*: requires "s ~= null" ensures "result = 0" */
    {
        return s.area();
    }
}
