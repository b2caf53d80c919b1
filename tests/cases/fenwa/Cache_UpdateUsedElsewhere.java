// run: -fenwa -method Updates.copyTwice -usedp z3
// run: -fenwa -method Updates.secondRound -usedp z3
// expect: refused
// prints: COUNTEREXAMPLE:
// why: an update found for one variable, or in fewer states, must not be used for another or more

class Node {}

class Updates {
    // The updates of x and y differ only in a variable, and what holds of x's fails for y's.
    public static int copyTwice(int b, int n)
    /*: ensures "result = 0" */
    {
        int a = 0;
        int c = b;
        int x = 0;
        int y = 0;
        int i = 0;
        while (i < n) {
            //: assert "a = 0";
            x = a + a;
            y = c + c;
            a = 0;
            c = b;
            i = i + 1;
        }
        //: assert "x = 0";
        return y;
    }

    // In the first round only "a = null" is known at the head, in the second also "a ~= null".
    public static boolean secondRound(Node d, int n)
    /*: requires "d ~= null" ensures "result" */
    {
        Node a = null;
        boolean b = true;
        int i = 0;
        while (i < n) {
            b = (a == null);
            a = d;
            i = i + 1;
        }
        return b;
    }
}
