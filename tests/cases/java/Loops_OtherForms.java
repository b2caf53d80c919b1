// run: -usedp z3
// expect: refused
// why: each of these forms would meet its false contract if it were left out
// prints: /Loops_OtherForms.java, line 15: Unexpected statement(statement in method Loops.count): for statements are not supported; write a while loop
// prints: /Loops_OtherForms.java, line 25: Unexpected statement(statement in method Loops.pick): switch statements are not supported; write if statements
// prints: /Loops_OtherForms.java, line 35: Unexpected statement(statement in method Loops.countDown): do statements are not supported; write a while loop
// prints: /Loops_OtherForms.java, line 45: ignored unexpected expression as statement(statement in method Loops.next): ++ and -- operators not supported, please use assignment instead
// prints: /Loops_OtherForms.java, line 56: Unexpected statement(statement in method Loops.skip): continue statements are not supported

class Loops {
    public static int count(int n)
    /*: requires "0 <= n" ensures "result = 0" */
    {
        int r = 0;
        for (int i = 0; i < n; i = i + 1) {
            r = r + 1;
        }
        return r;
    }

    public static int pick(int n)
    /*: ensures "result = 0" */
    {
        int r = 0;
        switch (n) {
            case 1: r = 2;
        }
        return r;
    }

    public static int countDown(int n)
    /*: ensures "result = n" */
    {
        int k = n;
        do {
            k = k - 1;
        } while (0 < k);
        return k;
    }

    public static int next(int r)
    /*: ensures "result = r" */
    {
        int x = r;
        x++;
        return x;
    }

    public static int skip(int n)
    /*: requires "0 <= n" ensures "result = n" */
    {
        int r = 0;
        int i = 0;
        while /*: inv "r = i & i <= n" */ (i < n) {
            i = i + 1;
            if (0 < i) continue;
            r = r + 1;
        }
        return r;
    }
}
