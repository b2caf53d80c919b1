// run: -usedp z3
// run: -usedp e
// run: -usedp cvcl spass mona bapa
// expect: failed
// why: that a is in T and b is reached from a says nothing of c, nor does it bound the image of T; every prover takes each sequent, and none proves it
// never-prints: type error
// never-prints: Panic
class Image {
    /*: public static ghost specvar R :: "(obj * obj) set";
        public static ghost specvar T :: "obj set"; */

    static void step(Object a, Object b, Object c)
    /*: requires "(a, b) : R & a : T" ensures "c : R `` T" */
    {
    }

    static void reach(Object a, Object b, Object c)
    /*: requires "(a, b) : R^* & a : T" ensures "c : R^* `` T" */
    {
    }

    static void closed(Object a)
    /*: requires "a : T" ensures "R `` T <= T" */
    {
    }
}
