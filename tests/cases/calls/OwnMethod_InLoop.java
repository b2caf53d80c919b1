// run: -usedp z3
// expect: verified
// why: a loop that calls a public method of its class needs no invariant about arrays that it never looks at

class Tally {
    private static int n;
    /*: public static specvar count :: int;
        vardefs "count == n"; */

    public static void increment() /*: modifies count ensures "count = old count + 1" */ {
        n = n + 1;
    }

    public static void add(int k)
    /*: requires "0 <= k" modifies count ensures "count = old count + k" */
    {
        int i = 0;
        while /*: inv "i <= k & count = old count + i" */ (i < k) {
            increment();
            i = i + 1;
        }
    }
}
