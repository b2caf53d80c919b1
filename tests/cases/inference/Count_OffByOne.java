// run: -method Count.count -infer TimeOut=5 -usedp z3
// expect: failed
// why: no invariant can make the result n + 1
// prints: INFERRED LOOP INVARIANT:

class Count {
    public static int count(int n)
    /*: requires "0 <= n"
        ensures "result = n + 1" */
    {
        int i = 0;
        while (i < n) {
            i = i + 1;
        }
        return i;
    }
}
