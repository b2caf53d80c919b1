// run: -timeout 3 -usedp z3
// expect: verified
// why: javac takes each of these: classes that Java declares, named simply or in full, as superclasses and results; an array of arrays made with one size; and a throw of an exception of the program's own, which is passed over and counted
// prints: 0=== Verification SUCCEEDED (modulo one assume statement).
class Plainly extends java.lang.Object {}
class Checked extends java.lang.Exception {}
class Missing extends NullPointerException {}
class Overflow extends ArithmeticException {}
class Oops extends RuntimeException {}
class A {}

class Declared {
    public static NullPointerException none()
    /*: ensures "result = null" */
    {
        return null;
    }

    public static A[][] rows(int n)
    /*: requires "0 <= n" ensures "result ~= null & result..Array.length = n" */
    {
        A[][] aa = new A[n][];
        return aa;
    }

    public static int fail(int x)
    /*: ensures "result = x" */
    {
        if (x < 0) {
            throw new Oops();
        }
        return x;
    }
}
