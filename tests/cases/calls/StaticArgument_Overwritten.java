// run: -usedp z3:TimeOut=2
// expect: failed
// why: the callee overwrites the static variable that it was given, and its postcondition must not read s = s + 1
// prints: ProcedureEndPostcondition

class StaticArgument {
    public static int s;

    public static void next(int k)
    /*: modifies s ensures "s = k + 1 & s = old k + 1" */
    {
        s = k + 1;
    }

    public static void step()
    /*: modifies s ensures "s = old s + 2" */
    {
        next(s);
    }
}
