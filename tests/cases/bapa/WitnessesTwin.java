// run: -method WitnessesTwin.count -usedp bapa
// run: -method WitnessesTwin.count -usedp bapa:fullbapa
// expect: verified
// why: a set with a member is not empty

class WitnessesTwin {
    //: public static ghost specvar members :: objset;

    public static void count()
    /*: requires "(EX x. x : members) & (EX x. x ~: members)"
        ensures "0 < card members" */
    {
    }
}
