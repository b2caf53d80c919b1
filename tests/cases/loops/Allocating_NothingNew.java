// run: -method Allocating.objects -usedp z3:TimeOut=2
// run: -method Allocating.objects -nosastvc -usedp z3:TimeOut=2
// run: -method Allocating.arrays -nosastvc -usedp z3:TimeOut=2
// expect: failed
// why: a loop that allocates changes the set of allocated objects

class Allocating {
    public static void objects(int n)
    /*: ensures "Object.alloc = old Object.alloc" */
    {
        int i = 0;
        while /*: inv "True" */ (i < n) {
            Object fresh = new Object();
            i = i + 1;
        }
    }

    public static void arrays(int n)
    /*: ensures "Object.alloc = old Object.alloc" */
    {
        int i = 0;
        while /*: inv "True" */ (i < n) {
            Object[] fresh = new Object[1];
            i = i + 1;
        }
    }
}
