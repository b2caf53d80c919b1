// run: -usedp z3:TimeOut=2
// expect: failed
// why: the postcondition of the call would contradict the empty hidden set from before it
// prints: Known

class Node {
}

class HiddenSet {
    private static Node make()
    /*: ensures "result : hidden" */
    {
        return new /*: hidden */ Node();
    }

    private static void use()
    /*: requires "hidden = {}" ensures "True" */
    {
        Node node = make();
        //: assert Known: "False";
    }
}
