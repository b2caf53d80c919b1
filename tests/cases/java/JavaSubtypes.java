// run: -timeout 3 -usedp z3
// expect: verified
// why: javac takes each of these, judged by the superclasses of Java's own classes: an exception of the program's own as an Object and thrown, a test of an Object for a class, a cast between a class and its superclass, a cast between an interface and a class that is not final or that implements it, Java's Object named in full, ?: of arrays of two classes, of two classes that share only an interface, and of two nulls
class Animal {}
class Cat extends Animal {}
class Dog extends Animal {}
class Oops extends RuntimeException {}
interface Pet {}
final class Tame implements Pet {}
class Kit implements Pet {}

class Subtypes {
    public static Object widened()
    /*: ensures "result ~= null" */
    {
        Object o = new Oops();
        return o;
    }

    public static int fail(int x)
    /*: ensures "result = x" */
    {
        if (x < 0) {
            throw new Oops();
        }
        return x;
    }

    public static boolean tested(Object o)
    /*: ensures "result --> o ~= null" */
    {
        boolean b = o instanceof Dog;
        return b;
    }

    public static Animal cast(Cat c)
    /*: ensures "result = c" */
    {
        Animal a = c;
        Animal back = (Cat) a;
        return back;
    }

    public static Tame pet(Cat c, Pet q)
    /*: requires "c = null & q = null" ensures "result = null" */
    {
        Pet p = (Pet) c;
        Tame t = (Tame) q;
        return t;
    }

    public static java.lang.Object same(java.lang.Object o)
    /*: ensures "result = o" */
    {
        return o;
    }

    public static Animal[] either(boolean b, Cat[] cs, Dog[] ds)
    /*: ensures "result = (if b then cs else ds)" */
    {
        Animal[] a = b ? cs : ds;
        return a;
    }

    public static Object[] any(boolean b, Cat[] cs, Dog[] ds)
    /*: ensures "result = (if b then cs else ds)" */
    {
        return b ? cs : ds;
    }

    public static Pet shared(boolean b, Tame t, Kit k)
    /*: ensures "result = (if b then t else k)" */
    {
        Pet p = b ? t : k;
        return p;
    }

    public static Cat none(boolean b)
    /*: ensures "result = null" */
    {
        Cat c = b ? null : null;
        return c;
    }
}
