// run: -method Pick.some -usedp z3
// run: -method Pick.some -usedp cvcl
// run: -method Pick.some -usedp e
// run: -method Pick.some -usedp spass
// run: -method Pick.some -usedp vampire
// standins: Vampire cannot be installed
// expect: verified
// why: each prover gives its own answer to a question that needs one

class Pick {
    public static Object some(Object a, Object b)
    /*: requires "a ~= null | b ~= null" ensures "result ~= null" */
    {
        if (a == null) return b;
        return a;
    }
}
