// run: -method Proofs.noBase -usedp z3:TimeOut=2
// run: -method Proofs.noStep -usedp z3:TimeOut=2
// run: -method Proofs.hypothesisLeaks -usedp z3:TimeOut=2
// run: -method Proofs.noWitness -usedp z3:TimeOut=2
// run: -method Proofs.premiseLeaks -usedp z3:TimeOut=2
// run: -method Proofs.noContradiction -usedp z3:TimeOut=2
// run: -method Proofs.noPremise -usedp z3:TimeOut=2
// expect: failed
// why: each method claims more than its proof statement shows

class Proofs {
    public static void noBase() {
        { /*: induct "0 < n" over n :: int; noteThat "0 <= n"; */ }
    }

    public static void noStep() {
        { /*: induct "n < 5" over n :: int; noteThat "0 <= n"; */ }
    }

    public static void hypothesisLeaks() {
        { /*: pickAny x :: int suchThat "0 < x"; noteThat "0 < x" forSuch x; */ }
        //: assert "0 < x";
    }

    public static void noWitness() {
        { /*: pickWitness x :: int suchThat "x < x"; noteThat "False"; */ }
    }

    public static void premiseLeaks(int a) {
        { /*: assuming "0 < a"; noteThat "0 <= a"; */ }
        //: assert "0 <= a";
    }

    public static void noContradiction(int a) {
        { /*: bycontradiction "0 < a"; noteThat "a <= 0"; */ }
    }

    public static void noPremise(int a) {
        //: mp "0 < a --> 0 <= a";
    }
}
