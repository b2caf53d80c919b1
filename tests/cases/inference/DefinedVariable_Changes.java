// run: -method Meter.run -infer TimeOut=0 -usedp z3
// run: -method Meter.run -infer TimeOut=0 -nosastvc -usedp z3
// expect: failed
// why: the candidate test does not see that `idle` changes with `ticks`, but the proof does
// prints: PASSED [

class Meter {
    private static int ticks;
    /*: public static specvar idle :: bool;
        vardefs "idle == (ticks = 0)"; */

    public static void run(int n)
    /*: requires "idle"
        modifies idle
        ensures "idle" */
    {
        while (ticks < n) {
            ticks = ticks + 1;
        }
    }
}
