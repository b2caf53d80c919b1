// run: -fenwa -method FreeList.isSpare -usedp mona
// run: -fenwa -norefine -method FreeList.isSpare -usedp mona
// expect: refused or failed
// prints: (f)
// why: the search looks at every second block only

class Block {
    public /*: claimedby FreeList */ Block next;
}

/** The unused blocks of a pool, chained through their next fields. */
class FreeList {
    private static Block head;

    /*: public static specvar spare :: objset;
        vardefs "spare == {x. x ~= null & rtrancl_pt (% a b. a..Block.next = b) head x}";

        invariant Shape: "tree [Block.next]";
        invariant HeadIsFirst: "head ~= null --> (ALL x. x..Block.next ~= head)";
        invariant OthersDetached:
          "ALL x. x..Block.next ~= null --> x : spare"; */

    public static boolean isSpare(Block candidate)
    /*: ensures "result <-> candidate : spare" */
    {
        Block cursor = head;
        while (cursor != null) {
            if (cursor == candidate) {
                return true;
            }
            cursor = cursor.next;
            if (cursor != null) {
                cursor = cursor.next;
            }
        }
        return false;
    }
}
