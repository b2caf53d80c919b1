// run: -resilient -usedp z3
// expect: verified
// why: where no phase warned, -resilient leaves nothing out and the success holds as it stands
// prints: 0=== Verification SUCCEEDED.
// never-prints: unsound
// never-prints: modulo

class Resilient {
    static int count(int n)
    /*: requires "0 < n" ensures "result = n" */
    {
        int c = 0;
        int i = 0;
        while /*: inv "c = i & i <= n" */ (i < n) {
            c = c + 1;
            i = i + 1;
        }
        return c;
    }
}
