// run: -resilient -debug -debugmodules Sast -usedp test_valid
// expect: failed
// why: a run that is told to go on past a cyclic definition comes to an end

class Cycle {
    private static int n;
    /*: public static specvar a :: int;
        vardefs "a == a + n + card Object.alloc";
        invariant "0 <= a"; */

    public Cycle() {
        n = n - 1;
    }
}
