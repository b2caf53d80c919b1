// run: -method Shadow.link -usedp mona
// expect: failed
// why: a ghost field that leads from null to an object is no tree, since assuming one makes null a leaf

class Shadow {
    //: private static ghost specvar behind :: "obj => obj";

    private static void link(Shadow from, Shadow to)
    /*: requires "tree [behind] & to ~= null & to ~= from & to..behind = null &
                  (ALL x. x..behind ~= to)"
        modifies behind
        ensures "tree [behind]" */
    {
        //: behind := "fieldWrite behind from to";
    }
}
