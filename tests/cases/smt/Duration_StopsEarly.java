// run: -method Duration.normalize -usedp cvcl
// expect: failed
// why: the loop can stop with exactly 60 minutes left
// prints: failed on proof obligation: 'ProcedureEndPostcondition'
// never-prints: Warning

class Duration {
    public static int hours;
    public static int minutes;

    public static void normalize(int total)
    /*: requires "0 <= total"
        modifies hours, minutes
        ensures "total = 60 * hours + minutes & 0 <= minutes & minutes < 60" */
    {
        hours = 0;
        minutes = total;
        while /*: inv "total = 60 * hours + minutes & 0 <= minutes" */ (minutes > 60) {
            minutes = minutes - 60;
            hours = hours + 1;
        }
    }
}
