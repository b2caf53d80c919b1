// run: -method Observed.count -infer Interpret=Observed.count -nosastvc -usedp z3
// expect: failed
// why: a driver that cannot run bears out no candidate, so the search ends long before its deadline
// prints: Skipping interpretation of procedure count

class Observed {
    public static int count(int n)
    /*: requires "0 <= n"
        ensures "result = n" */
    {
        int i = 0;
        while (i < n) {
            i = i + 1;
        }
        return i;
    }
}
