// run: -usedp z3
// expect: verified
// why: a private method adds to the hidden set without declaring it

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
        //: assert Known: "node : hidden";
    }
}
