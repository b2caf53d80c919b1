// run: -usedp test_valid
// expect: refused
// why: a proof block may not change the state
// prints: /ProofStatements_Assignment.java, line 11, in method Proofs.cheat: the statement n = 1; runs the program in a proof block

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
