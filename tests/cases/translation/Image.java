// run: -usedp z3
// run: -usedp e
// expect: verified
// why: to be in the image of a set under a relation is to be reached from one of its elements, which the provers take, a closure among the relations
class Image {
    /*: public static ghost specvar R :: "(obj * obj) set";
        public static ghost specvar T :: "obj set"; */

    static void step(Object a, Object b)
    /*: requires "(a, b) : R & a : T" ensures "b : R `` T" */
    {
    }

    static void reach(Object a, Object b)
    /*: requires "(a, b) : R^* & a : T" ensures "b : R^* `` T" */
    {
    }
}
