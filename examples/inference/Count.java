// run: -method Count.count -infer TimeOut=60 -timeout 60 -usedp z3
// run: -method Count.count -infer TimeOut=60 -interpret -timeout 60 -usedp z3
// run: -method Count.count -infer TimeOut=60:Minimize -nosastvc -timeout 60 -usedp z3
// expect: verified
// why: the loop has no invariant; `i <= n` comes from the precondition, with i in the place of 0; beside -infer, -interpret is ignored
// prints: INFERRING FOR:
// prints: ] ((i::int) <= (n::int))
// prints: INFERRED LOOP INVARIANT:

class Count {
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
