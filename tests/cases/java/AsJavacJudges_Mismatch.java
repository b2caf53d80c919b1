// run: -timeout 3 -usedp z3
// expect: refused
// why: javac rejects each of these values where it stands, and each is told at its statement with both types, where before some verified, some were told at the method's line and some ended in an internal error
// prints: /AsJavacJudges_Mismatch.java, line 24, in method Judged.both: the branches of ?: are an int and a boolean, which Java boxes into objects
// prints: /AsJavacJudges_Mismatch.java, line 25, in method Judged.both: the branches of ?: are an int and a boolean
// prints: /AsJavacJudges_Mismatch.java, line 32, in method Judged.pet: the initial value of r is an Object, but r is declared a Cat
// prints: /AsJavacJudges_Mismatch.java, line 42, in method Judged.voids: the method called returns void, but a value is taken
// prints: /AsJavacJudges_Mismatch.java, line 43, in method Judged.voids: the method called returns void, but a value is taken
// prints: /AsJavacJudges_Mismatch.java, line 49, in method Judged.compare: the operands of == are an int and null, which cannot be compared
// prints: /AsJavacJudges_Mismatch.java, line 56, in method Judged.make: the size of an array is a boolean, but a size is an int
// prints: /AsJavacJudges_Mismatch.java, line 63, in method Judged.plain: Plain declares no constructor, so Java gives it one that takes no arguments, but it is given 1
// prints: /AsJavacJudges_Mismatch.java, line 19: the initial value of Judged.g is null, but Judged.g is declared an int
// never-prints: Vanto exception thrown: Failure(
class Cat {}
class Dog {}
class Plain {}

class Judged {
    public int g = null;

    public static int both(boolean b)
    /*: ensures "result = 7" */
    {
        int x = b ? 1 : false;
        x = b ? 1 : false;
        return x;
    }

    public static Cat pet(boolean y, Cat c, Dog d)
    /*: ensures "result = c" */
    {
        Cat r = y ? c : d;
        return r;
    }

    public static void nothing() /*: ensures "True" */ { }
    public static int id(int v) /*: ensures "result = v" */ { return v; }

    public static void voids()
    /*: ensures "False" */
    {
        int w = id(nothing());
        int v = nothing();
    }

    public static boolean compare(int x)
    /*: ensures "result" */
    {
        boolean r = x == null;
        return r;
    }

    public static Object[] make(boolean b)
    /*: ensures "result = null" */
    {
        Object[] a = new Object[b];
        return a;
    }

    public static void plain()
    /*: ensures "False" */
    {
        Plain p = new Plain(5);
    }
}
