// run: -timeout 3 -usedp z3
// run: -timeout 3 -resilient -usedp z3
// expect: failed or refused
// why: javac takes each of these by boxing, or by joining strings, which the model does not hold: each is refused at its line, also under -resilient, and never ends in an internal error
// prints: /Boxing_Refused.java, line 16, in method Boxing.keep: the initial value of o is an int, which Java boxes into an object, but o is declared an Object; boxing is not supported
// prints: /Boxing_Refused.java, line 23, in method Boxing.give: the value returned is an int, which Java boxes into an object, but Boxing.give returns an Object; boxing is not supported
// prints: /Boxing_Refused.java, line 29, in method Boxing.flag: the initial value of o is a boolean, which Java boxes into an object
// prints: /Boxing_Refused.java, line 38, in method Boxing.store: the value stored in an array is an int, which Java boxes into an object
// prints: /Boxing_Refused.java, line 44: string concatenation is not supported
// prints: /Boxing_Refused.java, line 50, in method Boxing.pick: the branches of ?: are an int and null, which Java boxes into objects; boxing is not supported
// never-prints: Vanto exception thrown: Failure(
class Boxing {
    public static Object keep(int x)
    /*: ensures "result ~= null" */
    {
        Object o = x;
        return o;
    }

    public static Object give(int x)
    /*: ensures "result ~= null" */
    {
        return x;
    }

    public static boolean flag(boolean b)
    /*: ensures "result = b" */
    {
        Object o = b;
        return b;
    }

    public static void store(Object[] a, int x)
    /*: requires "a ~= null & 0 < a..Array.length"
        modifies "a..Array.arrayState"
        ensures "a.[0] ~= null" */
    {
        a[0] = x;
    }

    public static Object word(int x)
    /*: ensures "result ~= null" */
    {
        return "n" + x;
    }

    public static int pick(boolean b)
    /*: ensures "result = 1" */
    {
        int x = b ? 1 : null;
        return x;
    }
}
