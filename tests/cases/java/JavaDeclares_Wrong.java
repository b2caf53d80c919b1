// run: -timeout 3 -usedp z3
// expect: failed
// why: the wrong twin of JavaDeclares.java: what javac takes there is proved, not taken on trust, so a false postcondition of each method fails
// prints: Verified 0 of 2 methods
class Oops extends java.lang.RuntimeException {}
class Box extends ArithmeticException {}

class Declared {
    public static Box[][] rows(int n, boolean b)
    /*: requires "0 <= n" ensures "result = null" */
    {
        if (b) throw new Oops();
        Box[][] made = new Box[n][];
        return made;
    }

    public static NullPointerException none() /*: ensures "result ~= null" */ { return null; }
}
