// run: -usedp z3
// expect: verified
// why: an argument keeps the value it had before the call

class StaticArgument {
    public static int s;

    public static void next(int k)
    /*: modifies s ensures "s = k + 1 & s = old k + 1" */
    {
        s = k + 1;
    }

    public static void step()
    /*: modifies s ensures "s = old s + 1" */
    {
        next(s);
    }
}
