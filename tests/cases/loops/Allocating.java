// run: -usedp z3
// run: -nosastvc -usedp z3
// expect: verified
// why: a loop that allocates keeps the old objects

class Allocating {
    public static void objects(int n)
    /*: ensures "old Object.alloc \<subseteq> Object.alloc" */
    {
        int i = 0;
        while /*: inv "old Object.alloc \<subseteq> Object.alloc" */ (i < n) {
            Object fresh = new Object();
            i = i + 1;
        }
    }

    public static void arrays(int n)
    /*: ensures "old Object.alloc \<subseteq> Object.alloc" */
    {
        int i = 0;
        while /*: inv "old Object.alloc \<subseteq> Object.alloc" */ (i < n) {
            Object[] fresh = new Object[1];
            i = i + 1;
        }
    }
}
