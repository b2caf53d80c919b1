// run: -fenwa -nobackground -method Chain.withField -method Chain.withGhost -usedp mona
// run: -fenwa -norefine -nobackground -method Chain.withField -method Chain.withGhost -usedp mona
// expect: refused or failed
// prints: :Chain.withField]
// why: what is proved of a Java field must not answer the same question about a ghost function

class Chain {
    private Chain next;
    private static Object last;
    //: private static ghost specvar partner :: "obj => obj";

    private static void withField(Object stranger, boolean again)
    /*: requires "tree [Chain.next] & pointsto Chain Chain.next Chain & stranger ~: Chain &
                  Chain.next last = null"
        modifies last ensures "Chain.next last = null" */
    { boolean go = true; while (go) { last = stranger; go = again; } }

    private static void withGhost(Object stranger, boolean again)
    /*: requires "tree [partner] & pointsto Chain partner Chain & stranger ~: Chain &
                  partner last = null"
        modifies last ensures "partner last = null" */
    { boolean go = true; while (go) { last = stranger; go = again; } }
}
