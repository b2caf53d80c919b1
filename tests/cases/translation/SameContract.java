// run: -usedp z3
// expect: verified
// why: a precondition that the method leaves alone establishes the same postcondition

class SameContract {
    static void keep(int count)
    /*: requires "count > 0" ensures "count > 0" */
    {
    }
}
