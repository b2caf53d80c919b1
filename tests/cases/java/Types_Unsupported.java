// run: -usedp z3
// expect: refused
// why: long, String and the elements of an int[] have no meaning in the heap model
// prints: /Types_Unsupported.java, line 11: the type long is not supported; use int
// prints: /Types_Unsupported.java, line 17: the class String is not declared; Vanto knows only the classes of the program
// prints: /Types_Unsupported.java, line 26: arrays of int are not supported; their elements are objects
// never-prints: obj)

class Types {
    public static long twice(
        long x)
    /*: ensures "result = x" */
    {
        return x + x;
    }

    public static boolean isNone(String t)
    /*: ensures "result" */
    {
        return t == null;
    }

    public static int first(int[] a)
    /*: requires "a ~= null & 0 < a..Array.length" ensures "result = 0" */
    {
        return a[0];
    }
}
