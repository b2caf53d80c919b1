// run: -hidden -usedp z3
// expect: verified
// why: under -hidden a private method declares the hidden objects that it changes

class Node {
    public int value;
}

class HiddenFrame {
    private static Node secret;

    private static void touch(Node node)
    /*: requires "node ~= null & secret ~= null & secret : hidden"
        modifies "node..Node.value", "secret..Node.value" ensures "True" */
    {
        node.value = 1;
        secret.value = 1;
    }
}
