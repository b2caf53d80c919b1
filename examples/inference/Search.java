// run: -method Search.find -infer TimeOut=300:Minimize -timeout 60 -usedp z3
// expect: verified
// why: the invariant of a search with an early return is the postcondition, up to i instead of n

class Search {
    public static int find(Object[] a, int n, Object x)
    /*: requires "a ~= null & 0 <= n & n <= a..Array.length"
        ensures "(result < n --> a.[result] = x) &
                 (ALL k. 0 <= k & k < result --> a.[k] ~= x)" */
    {
        int i = 0;
        while (i < n) {
            if (a[i] == x) return i;
            i = i + 1;
        }
        return i;
    }
}
