// run: -usedp z3:TimeOut=2
// expect: failed
// why: a defined variable does not keep its value when one under it changes
// prints: twice_preserved_

class Derived {
    private static int n;
    /*: private static specvar next :: int;
        public static specvar twice :: int;
        vardefs "twice == next + next"; "next == n + 1"; */

    public static void advance() {
        n = n + 1;
    }
}
