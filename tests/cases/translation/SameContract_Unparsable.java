// run: -resilient -usedp z3
// expect: failed
// prints: Syntax error while parsing formula 'set > 0'
// why: "set" is a word of the formula language, and a precondition that does not parse proves no postcondition that does not parse either

class SameContract_Unparsable {
    static void keep(int set)
    /*: requires "set > 0" ensures "set > 0" */
    {
    }
}
