// run: -timeout 3 -usedp z3
// expect: failed
// why: a parameter may alias one of a class that extends its own, however indirectly

class Base {}
class Middle extends Base {}
class Leaf extends Middle {}

class Subtypes {
    public static void test(Base a, Leaf b)
    /*: requires "a ~= null" ensures "a ~= b" */
    {}
}
