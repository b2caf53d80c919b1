// run: -usedp z3
// expect: verified
// why: a recursive method is verified against its own contract

class Factorial {
    /*: public static ghost specvar factorial :: "int => int"; */

    public static int compute(int n)
    /*: requires "0 <= n & factorial 0 = 1 & (ALL k. 0 < k --> factorial k = k * factorial (k - 1))"
        ensures "result = factorial n" */
    {
        if (n == 0) {
            return 1;
        }
        return n * compute(n - 1);
    }
}
