// run: -fenwa -class Contracts -usedp z3
// expect: verified
// why: frame conditions, universal postconditions and tracked sets are carried through loops

class Node { public int value; }

class Contracts {
    /*: public static ghost specvar seen :: objset = "{}";
        public static specvar known :: objset;
        public vardefs "known == seen Un {null}"; */

    public static void keepsFrame(Node a, int n)
    /*: requires "a ~= null" modifies "a..Node.value" ensures "True" */
    { int i = 0; while (i < n) { a.value = i; i = i + 1; } }

    public static void onlyGrows(Node a, int n)
    /*: requires "a : seen" modifies seen, known ensures "ALL x. x : old seen --> x : seen" */
    {
        int i = 0;
        while (i < n) {
            //: track(known);
            //: seen := "seen Un {a}";
            i = i + 1;
        }
    }
}
