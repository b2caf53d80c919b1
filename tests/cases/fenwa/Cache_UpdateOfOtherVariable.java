// run: -fenwa -method Doubles.copyTwice -usedp z3
// expect: refused
// prints: COUNTEREXAMPLE:
// why: the updates of x and y differ only in a variable, and what holds of x's fails for y's

class Doubles {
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
}
