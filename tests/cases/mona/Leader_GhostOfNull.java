// run: -class Leader -timeout 2 -usedp mona
// run: -class Leader -timeout 2 -usedp z3:KeepRtrancl
// expect: failed
// prints: Verified 1 of 3 methods
// why: unlike a Java field, a ghost function need not map null to null

class Leader {
    private static Leader elected;
    //: private static ghost specvar vote :: "obj => obj";

    private static void unanimous()
    /*: requires "elected ~= null & (ALL x. vote x = elected)"
        ensures "False" */
    {
    }

    private static void nullReachesNothing()
    /*: requires "elected ~= null"
        ensures "~ rtrancl_pt (% a b. vote a = b) null elected" */
    {
    }

    private static void elect()
    /*: requires "elected ~= null"
        modifies vote
        ensures "False" */
    {
        //: vote := "% x. elected";
        unanimous();
    }
}
