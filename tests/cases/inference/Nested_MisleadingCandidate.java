// run: -method Nested.run -infer TimeOut=0 -usedp z3
// run: -method Nested.run -infer TimeOut=0 -nosastvc -usedp z3
// expect: failed
// why: the candidate test runs the inner loop once and so accepts `x = 1`, which the proof does not
// prints: PASSED [1] ((Nested_x::int) = (1::int))

class Nested {
    public static int x;

    public static void run(int n, int m)
    /*: requires "x = 1"
        modifies x
        ensures "x = 1" */
    {
        int i = 0;
        while (i < n) {
            int j = 0;
            while (j < m) {
                if (j == 1) x = 2;
                j = j + 1;
            }
            i = i + 1;
        }
    }
}
