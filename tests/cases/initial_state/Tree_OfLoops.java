// run: -usedp z3:TimeOut=2
// expect: failed
// why: a field whose definition loops forms no tree, not even at the start

class Loops {
    /*: private specvar self :: obj;
        vardefs "self == this";
        invariant "tree [Loops.self]"; */
}
