// run: -timeout 3 -usedp z3
// expect: failed
// why: the wrong twin of JavaDeclares.java: taken as javac takes it, each method is proved, so a false postcondition fails
// prints: Verified 0 of 3 methods
class Plainly extends java.lang.Object {}
class Checked extends java.lang.Exception {}
class Missing extends NullPointerException {}
class Overflow extends ArithmeticException {}
class Oops extends RuntimeException {}
class A {}

class Declared {
    public static NullPointerException none()
    /*: ensures "result ~= null" */
    {
        return null;
    }

    public static A[][] rows(int n)
    /*: requires "0 <= n" ensures "result ~= null & result..Array.length = n + 1" */
    {
        A[][] aa = new A[n][];
        return aa;
    }

    public static int fail(int x)
    /*: ensures "result = x + 1" */
    {
        if (x < 0) {
            throw new Oops();
        }
        return x;
    }
}
