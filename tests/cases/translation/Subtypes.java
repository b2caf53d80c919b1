// run: -usedp z3
// expect: verified
// why: unrelated classes share no object, and null is of every type

interface Shape {}
class Base {}
class Square extends Base implements Shape {}
class Circle extends Base {}

class Subtypes {
    public static void siblings(Square a, Circle b)
    /*: requires "a ~= null" ensures "a ~= b" */
    {}

    public static Shape none()
    /*: ensures "result = null" */
    {
        return (Shape) null;
    }
}
