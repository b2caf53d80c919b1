// run: -hidden -usedp z3:TimeOut=2
// expect: failed
// why: the callers of a private method see hidden objects, so its frame may not leave them out
// prints: FrameCondition

class Node {
    public int value;
}

class HiddenFrame {
    private static Node secret;

    private static void touch(Node node)
    /*: requires "node ~= null & secret ~= null & secret : hidden"
        modifies "node..Node.value" ensures "True" */
    {
        node.value = 1;
        secret.value = 1;
    }
}
