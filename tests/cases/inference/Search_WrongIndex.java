// run: -method Search.find -infer TimeOut=0 -timeout 3 -usedp z3
// expect: failed
// why: the return inside the loop has to establish the postcondition, and gives the wrong index
// prints: ProcedureEndPostcondition
// never-prints: toBePatched

class Search {
    public static int find(Object[] a, int n, Object x)
    /*: requires "a ~= null & n <= a..Array.length"
        ensures "result < n --> a.[result] = x" */
    {
        int i = 0;
        while (i < n) {
            if (a[i] == x) return i + 1;
            i = i + 1;
        }
        return i;
    }
}
