// run: -usedp z3
// expect: failed
// why: y and z may differ; putting y for x under the binder of the other parameter y would capture it

class PartialRelation_Captured {
    /*: public static specvar r :: "obj => obj => bool";
        vardefs "r == (% x y. x = y)"; */

    static void related(Object y, Object z) {
        //: assert "(r y) z";
    }
}
