// run: -class Duration -usedp cvcl
// run: -class Duration -usedp z3
// expect: verified
// why: a loop with a linear invariant splits minutes into hours and minutes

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
        while /*: inv "total = 60 * hours + minutes & 0 <= minutes" */ (minutes >= 60) {
            minutes = minutes - 60;
            hours = hours + 1;
        }
    }
}
