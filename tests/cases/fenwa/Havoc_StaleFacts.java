// run: -fenwa -method Stale.havocAfterNarrowing -usedp z3
// run: -fenwa -method Stale.guardAboutNewValue -usedp z3
// run: -fenwa -method Stale.allocatesStatic -usedp z3
// run: -fenwa -method Stale.havocAfterRefinement -usedp z3
// expect: refused or failed
// prints: (b) (b) (b) (b) (b)
// why: what was known of a variable before a havoc says nothing of its new value

class Node {}

class Stale {
    public static Node latest;
    //: public static ghost specvar chosen :: obj;

    public static void havocAfterNarrowing(int n)
    /*: modifies chosen ensures "chosen = null" */
    {
        //: chosen := "null";
        int i = 0;
        while (i < n) {
            //: assert "i = 0 --> chosen = null";
            //: havoc chosen;
            i = i + 1;
        }
    }

    public static void guardAboutNewValue(int n)
    /*: ensures "True" */
    {
        Node node = null;
        int i = 0;
        while (i < n) {
            //: assert "node = null";
            node = new Node();
            i = i + 1;
        }
    }

    // That `latest` is allocated does not make its allocation infeasible.
    public static void allocatesStatic(int n)
    /*: modifies latest ensures "False" */
    {
        latest = new Node();
        int i = 0;
        while (i < n) { i = i + 1; }
    }

    // The first exit is refuted by learning "x = 0" at the head, which the next round must forget
    // for the havocked x.
    public static int havocAfterRefinement(int n)
    /*: ensures "result = 0" */
    {
        int x = 0;
        int i = 0;
        while (i < n) {
            //: havoc x;
            i = i + 1;
        }
        return x;
    }
}
