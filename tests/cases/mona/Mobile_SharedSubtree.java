// run: -class Mobile -usedp mona
// expect: failed
// why: the pivot gives its left subtree away but still holds it
// prints: Shape

class Rod {
    public /*: claimedby Mobile */ Rod left;
    public /*: claimedby Mobile */ Rod right;
}

class Mobile {
    private static Rod top;

    /*: public static specvar rods :: objset;
        vardefs "rods == {r. r ~= null & rtrancl_pt (% a b. a..Rod.left = b | a..Rod.right = b) top r}";

        invariant Shape: "tree [Rod.left, Rod.right]";
        invariant TopHangsFree: "top ~= null --> (ALL r. r..Rod.left ~= top & r..Rod.right ~= top)"; */

    public static void rotateRight()
    /*: modifies rods
        ensures "rods = old rods" */
    {
        if (top != null && top.left != null) {
            Rod pivot = top.left;
            top.left = pivot.left;
            pivot.right = top;
            top = pivot;
        }
    }
}
