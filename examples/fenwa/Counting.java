// run: -fenwa -class Counting -usedp z3
// run: -fenwa -abstractfinal -method Counting.countUp -usedp z3
// run: -fenwa -nosastvc -method Counting.countUp -usedp z3
// expect: verified
// why: the invariants of loops over integers are inferred

class Counting {
    public static int total;

    public static int countUp(int n)
    /*: requires "0 <= n"
        ensures "result = n" */
    {
        int i = 0;
        while (i < n) {
            i = i + 1;
        }
        return i;
    }

    public static int triangle(int n)
    /*: ensures "0 <= result" */
    {
        int sum = 0;
        int i = 0;
        while (i < n) {
            int j = 0;
            while (j < i) {
                sum = sum + 1;
                j = j + 1;
            }
            i = i + 1;
        }
        return sum;
    }

    public static void addOne()
    /*: modifies total
        ensures "total = old total + 1" */
    {
        total = total + 1;
    }

    public static void addSome(int n)
    /*: modifies total
        ensures "old total <= total" */
    {
        int i = 0;
        while (i < n) {
            if (i != 2) {
                total = total + 1;
            }
            i = i + 1;
        }
    }

    // What is learnt of y at the head survives the havoc of x.
    public static int keepAcrossHavoc(int n)
    /*: ensures "result = 0" */
    {
        int x = 0;
        int y = 0;
        int i = 0;
        while (i < n) {
            //: havoc x;
            i = i + 1;
        }
        return y;
    }

    // The updates of x and y differ only in a variable, and both hold.
    public static int copyTwice(int n)
    /*: ensures "result = 0" */
    {
        int a = 0;
        int c = 0;
        int x = 0;
        int y = 0;
        int i = 0;
        while (i < n) {
            //: assert "a = 0";
            x = a + a;
            y = c + c;
            a = 0;
            c = 0;
            i = i + 1;
        }
        //: assert "x = 0";
        return y;
    }
}
