// run: -usedp z3
// expect: verified
// why: a two-place definition applied to one argument leaves a predicate on the other

class PartialRelation {
    /*: public static specvar r :: "obj => obj => bool";
        vardefs "r == (% x y. x = y)"; */

    static void related(Object y) {
        //: assert "ALL (w::obj). (r y) w --> w = y";
    }
}
