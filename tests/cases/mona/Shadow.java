// run: -method Shadow.link -usedp mona
// expect: verified
// why: a ghost field may form a tree, as long as it is not written at null

class Shadow {
    //: private static ghost specvar behind :: "obj => obj";

    private static void link(Shadow from, Shadow to)
    /*: requires "tree [behind] & from ~= null & to ~= null & to ~= from & to..behind = null &
                  (ALL x. x..behind ~= to)"
        modifies behind
        ensures "tree [behind]" */
    {
        //: behind := "fieldWrite behind from to";
    }
}
