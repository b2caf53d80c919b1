// run: -method Share.count -infer TimeOut=300 -timeout 60 -usedp z3
// expect: verified
// why: d and 0 share a class, so one candidate has `10 div 0`, which must stay as it is
// prints: (10 div 0)

class Share {
    public static int count(int n, int d)
    /*: requires "d = 2 & 0 <= n & n <= 10 div d"
        ensures "result = n" */
    {
        int i = 0;
        while (i < n) {
            i = i + 1;
        }
        return i;
    }
}
