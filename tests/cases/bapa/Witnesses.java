// run: -method Witnesses.count -usedp bapa
// run: -method Witnesses.count -usedp bapa:fullbapa
// expect: failed
// why: a member and a non-member are two objects, although both are called x

class Witnesses {
    //: public static ghost specvar members :: objset;

    public static void count()
    /*: requires "(EX x. x : members) & (EX x. x ~: members)"
        ensures "card members = 7" */
    {
    }
}
