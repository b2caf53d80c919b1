// run: -method Observed.jump -infer Interpret=Observed.drive -nosastvc -usedp z3
// expect: failed
// why: `n <= 3` survives the one run but not the proof; the search ends once all others are refuted
// prints: ((n::int) <= (3::int))
// prints: INFERRED LOOP INVARIANT:

class Observed {
    public static void jump(int n)
    /*: ensures "n <= 3" */
    {
        int i = 0;
        while (i < n) {
            i = n;
        }
    }

    public static void drive()
    {
        jump(3);
    }
}
