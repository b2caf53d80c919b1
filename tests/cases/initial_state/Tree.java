// run: -usedp test_valid
// expect: verified
// why: fields that start as null form a tree

class Chain {
    private Chain next;
    /*: private ghost specvar side :: obj = "null";
        invariant "tree [Chain.next, Chain.side]"; */
}
