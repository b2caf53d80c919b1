// run: -fenwa -class Statements -usedp z3
// expect: verified
// why: calls, allocations, splits, proof blocks and loops with invariants go with inferred ones

class Node {}

class Statements {
    public static int x;
    public static Node latest;

    public static void increment()
    /*: modifies x ensures "x = old x + 1" */
    { x = x + 1; }

    public static void callsInLoop(int n)
    /*: requires "0 <= x" modifies x, "Array.arrayState" ensures "0 <= x" */
    { int i = 0; while (i < n) { increment(); i = i + 1; } }

    public static void allocatesInLoop(int n)
    /*: requires "latest ~= null" modifies latest ensures "latest ~= null" */
    { int i = 0; while (i < n) { latest = new Node(); i = i + 1; } }

    public static void splitsBeforeCall(int n)
    /*: modifies x, latest, "Array.arrayState" ensures "True" */
    {
        int i = 0;
        while (i < n) { i = i + 1; }
        //: split "True";
        increment();
    }

    public static int afterGivenInvariant(int n)
    /*: requires "0 <= n" ensures "result = n" */
    {
        int j = 0;
        while /*: inv "j <= n" */ (j < n) { j = j + 1; }
        int i = 0;
        while (i < n) { i = i + 1; }
        return j;
    }

    public static int afterProofBlock(int n)
    /*: requires "0 <= n" ensures "result = n" */
    {
        int i = 0;
        {
            //: pickAny k :: int;
            //: noteThat "k < k + 1" forSuch k;
        }
        while (i < n) { i = i + 1; }
        return i;
    }
}
