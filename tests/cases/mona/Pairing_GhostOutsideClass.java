// run: -method Pairing.check -usedp mona
// expect: failed
// why: unlike a Java field, a ghost function may lead somewhere from an object of another class

class Pairing {
    //: private static ghost specvar partner :: "obj => obj";

    private static void check(Object stranger)
    /*: requires "tree [partner] & pointsto Pairing partner Pairing & stranger ~: Pairing"
        ensures "partner stranger = null" */
    {
    }
}
