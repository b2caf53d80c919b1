// run: -timeout 3 -usedp z3
// expect: verified
// why: the correct twins of AsJavacJudges_Mismatch.java, with the values of the types that javac takes there
class Cat {}
class Dog {}
class Plain {}

class Judged {
    public int g = 0;

    public static int both(boolean b)
    /*: ensures "result = (if b then 1 else 0)" */
    {
        int x = b ? 1 : 0;
        x = b ? x : 0;
        return x;
    }

    public static Object pet(boolean y, Cat c, Dog d) /*: ensures "result = (if y then c else d)" */ {
        Object r = y ? c : d;
        return r;
    }

    public static void nothing() /*: ensures "True" */ { }
    public static int id(int v) /*: ensures "result = v" */ { return v; }

    public static int voids()
    /*: ensures "result = 3" */
    {
        nothing();
        int w = id(3);
        return w;
    }

    public static boolean compare(int x, Object o)
    /*: ensures "result = (x = 0 & o = null)" */
    {
        boolean r = x == 0 && o == null;
        return r;
    }

    public static Object[] make(int n)
    /*: requires "0 <= n" ensures "result ~= null & result..Array.length = n" */
    {
        Object[] a = new Object[n];
        return a;
    }

    public static Plain plain()
    /*: ensures "result ~= null" */
    {
        Plain p = new Plain();
        return p;
    }
}
