// run: -fenwa -method Stale.callChanges -usedp z3
// run: -fenwa -norefine -method Stale.callChanges -usedp z3
// run: -fenwa -norefine -method Stale.definedFromHavocked -usedp z3
// expect: refused or failed
// prints: (b) (b) (b) (b) (b)
// why: a call changes the variables of its modifies clause, and those defined from them

class Stale {
    public static int x;
    /*: public static specvar positive :: bool;
        public vardefs "positive == 0 < x"; */

    public static void bump()
    /*: modifies x, positive ensures "True" */
    { x = x + 1; }

    public static void callChanges(int n)
    /*: requires "x = 0" modifies x, positive, "Array.arrayState" ensures "x = 0" */
    { int i = 0; while (i < n) { bump(); i = i + 1; } }

    public static void definedFromHavocked(int n)
    /*: requires "~positive" modifies x, positive, "Array.arrayState" ensures "~positive" */
    { int i = 0; while (i < n) { bump(); i = i + 1; } }
}
