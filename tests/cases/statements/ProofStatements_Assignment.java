// run: -usedp test_valid
// expect: refused
// why: a proof block may not change the state
// prints: Not a proof command:

class Proofs {
    public static void cheat() {
        int n = 0;
        {
            //: proof;
            n = 1;
            //: noteThat "n = 1";
        }
    }
}
