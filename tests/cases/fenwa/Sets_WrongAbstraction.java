// run: -fenwa -method Sets.differentButOverlapping -usedp z3
// run: -fenwa -method Sets.disjointIsNoPartition -usedp z3
// run: -fenwa -method Sets.emptyPartOfUnion -usedp z3
// run: -fenwa -nosplitting -nocontext -noinstantiation -extraprecise -nopreddiscovery -refine -method Sets.differentButOverlapping -usedp z3
// run: -fenwa -nosplitting -nocontext -noinstantiation -extraprecise -nopreddiscovery -refine -method Sets.disjointIsNoPartition -usedp z3
// run: -fenwa -nosplitting -nocontext -noinstantiation -extraprecise -nopreddiscovery -refine -method Sets.emptyPartOfUnion -usedp z3
// expect: refused
// prints: COUNTEREXAMPLE:
// why: each method would verify if a fact about sets were abstracted to more than it says

class Node {}

class Sets {
    /*: public static ghost specvar S :: objset = "{}";
        public static ghost specvar T :: objset = "{}"; */

    public static void differentButOverlapping(Node a, int n)
    /*: requires "a : S & a : T" ensures "True" */
    {
        int i = 0;
        while (i < n) {
            //: assert "i = 0 & a : S Int T";
            //: assume "S ~= T";
            i = i + 1;
        }
    }

    public static void disjointIsNoPartition(Node a, int n)
    /*: requires "S Int T = {} & a ~: S" modifies S ensures "a : S | n <= 0" */
    { int i = 0; while (i < n) { /*: S := "T"; */ i = i + 1; } }

    public static void emptyPartOfUnion(Node y, int n)
    /*: requires "ALL x. x ~: S" modifies T ensures "0 < n --> y ~: T" */
    { int i = 0; while (i < n) { /*: T := "S Un {y}"; */ i = i + 1; } }
}
