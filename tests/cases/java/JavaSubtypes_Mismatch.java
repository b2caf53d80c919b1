// run: -timeout 3 -usedp z3
// expect: refused
// why: javac rejects each of these, as no value of the one type is of the other: an exception of the program's own where an unrelated class is wanted, a test and a cast of a class for an unrelated one, a cast of a final class to an interface that it does not implement, a class that extends a final one, a throw of what is no Throwable; before, some verified and some were left to fail in verification
// prints: /JavaSubtypes_Mismatch.java, line 22, in method Subtypes.widened: the initial value of c is an Oops, but c is declared a Cat
// prints: /JavaSubtypes_Mismatch.java, line 30, in method Subtypes.fail: the value thrown is a Cat, but Java throws only a Throwable
// prints: /JavaSubtypes_Mismatch.java, line 38, in method Subtypes.tested: the value tested by instanceof is a Cat, which can never be a Dog
// prints: /JavaSubtypes_Mismatch.java, line 45, in method Subtypes.cast: the value cast is a Cat, which can never be a Dog
// prints: /JavaSubtypes_Mismatch.java, line 52, in method Subtypes.stored: the value stored in an array is an Oops, but its elements are each a Cat
// prints: /JavaSubtypes_Mismatch.java, line 58, in method Subtypes.pet: the value cast is a Fin, which can never be a Pet
// prints: /JavaSubtypes_Mismatch.java, line 62: Class Bred extends the final class Fin, which no class may extend
class Animal {}
class Cat extends Animal {}
class Dog extends Animal {}
class Oops extends RuntimeException {}
interface Pet {}
final class Fin {}

class Subtypes {
    public static Cat widened()
    /*: ensures "result ~= null" */
    {
        Cat c = new Oops();
        return c;
    }

    public static int fail(int x, Cat c)
    /*: ensures "result = x" */
    {
        if (x < 0) {
            throw c;
        }
        return x;
    }

    public static boolean tested(Cat c)
    /*: ensures "result --> c ~= null" */
    {
        boolean b = c instanceof Dog;
        return b;
    }

    public static Animal cast(Cat c)
    /*: ensures "result = c" */
    {
        Animal back = (Dog) c;
        return back;
    }

    public static void stored(Cat[] cs)
    /*: requires "cs ~= null & 0 < cs..Array.length" modifies "Array.arrayState" ensures "True" */
    {
        cs[0] = new Oops();
    }

    public static int pet(Fin f)
    /*: requires "f = null" ensures "result = 0" */
    {
        Pet p = (Pet) f;
        return 0;
    }
}
class Bred extends Fin {}
