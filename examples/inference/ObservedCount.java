// run: -method Observed.count -infer TimeOut=300:Interpret=Observed.drive -nosastvc -timeout 60 -usedp z3
// expect: verified
// why: runs of `drive` refute the wrong candidates, and no prover is asked about those
// prints: Invoking interpreter for procedure: drive
// never-prints: FAILED [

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

    public static void drive()
    {
        int none = count(0);
        int some = count(3);
    }
}
