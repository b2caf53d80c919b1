// run: -class Finder -usedp z3
// run: -class Finder -usedp cvcl
// run: -class Finder -builtinstd -usedp z3
// expect: verified
// why: linear search with a quantified invariant, null and bounds checks and a return inside the loop

class Finder {
    public static int indexOf(Object[] items, Object wanted)
    /*: requires "items ~= null"
        ensures "(result = -1 &
                   (ALL k. 0 <= k & k < items..Array.length --> items.[k] ~= wanted)) |
                 (0 <= result & result < items..Array.length & items.[result] = wanted)" */
    {
        int pos = 0;
        while /*: inv "0 <= pos & (ALL k. 0 <= k & k < pos --> items.[k] ~= wanted)" */
              (pos < items.length) {
            if (items[pos] == wanted) {
                return pos;
            }
            pos = pos + 1;
        }
        return -1;
    }
}
