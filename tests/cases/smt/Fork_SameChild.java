// run: -method Fork.graft -usedp mona
// expect: failed
// why: a node whose two children are one leaf is no tree
// prints: failed on proof obligation: 'ProcedureEndPostcondition'
// never-prints: Warning

class Fork {
    public Fork left;
    public Fork right;

    public static void graft(Fork parent, Fork leaf)
    /*: requires "tree [Fork.left, Fork.right] & parent ~= null & leaf ~= null & parent ~= leaf &
                  parent..left = null & parent..right = null & leaf..left = null & leaf..right = null &
                  (ALL x. x..left ~= leaf & x..right ~= leaf)"
        modifies "Fork.left", "Fork.right"
        ensures "tree [Fork.left, Fork.right]" */
    {
        parent.left = leaf;
        parent.right = leaf;
    }
}
