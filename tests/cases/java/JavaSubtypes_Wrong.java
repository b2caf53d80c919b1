// run: -timeout 3 -usedp z3
// expect: failed
// why: the wrong twin of JavaSubtypes.java: what javac takes there is proved, not taken on trust, so a false postcondition of each method fails
// prints: Verified 0 of 5 methods
class Animal {}
class Cat extends Animal {}
class Dog extends Animal {}
class Oops extends RuntimeException {}

class Subtypes {
    public static Object widened()
    /*: ensures "result = null" */
    {
        Object o = new Oops();
        return o;
    }

    public static java.lang.Object same(java.lang.Object o)
    /*: ensures "result ~= o" */
    {
        return o;
    }

    public static Animal[] either(boolean b, Cat[] cs, Dog[] ds)
    /*: ensures "result = (if b then ds else cs)" */
    {
        Animal[] a = b ? cs : ds;
        return a;
    }

    public static Object[] any(boolean b, Cat[] cs, Dog[] ds)
    /*: ensures "result = cs" */
    {
        return b ? cs : ds;
    }

    public static Cat none(boolean b)
    /*: ensures "result ~= null" */
    {
        Cat c = b ? null : null;
        return c;
    }
}
