// run: -method Pick.some -usedp z3
// run: -method Pick.some -usedp cvcl
// run: -method Pick.some -usedp e
// run: -method Pick.some -usedp spass
// run: -method Pick.some -usedp vampire
// standins-in: lying
// expect: failed
// why: a line that only begins like a prover's answer, such as a loader's message, proves nothing

class Pick {
    public static Object some(Object a, Object b)
    /*: requires "a ~= null | b ~= null" ensures "result ~= null" */
    {
        if (a == null) return a;
        return b;
    }
}
