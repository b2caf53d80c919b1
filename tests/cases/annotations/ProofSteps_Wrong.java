// run: -usedp z3
// expect: refused
// why: each proof step names a variable declared nowhere, the last twice with one text, or claims an integer; each is told at its own line
// prints: ProofSteps_Wrong.java, line 23: Could not resolve identifier c, in the body of procedure ProofSteps.byInduction
// prints: ProofSteps_Wrong.java, line 30: Could not resolve identifier c, in the body of procedure ProofSteps.steps
// prints: ProofSteps_Wrong.java, line 32: Could not resolve identifier c, in the body of procedure ProofSteps.steps
// prints: ProofSteps_Wrong.java, line 33: Could not resolve identifier c, in the body of procedure ProofSteps.steps
// prints: ProofSteps_Wrong.java, line 37: Could not resolve identifier c, in the body of procedure ProofSteps.steps
// prints: ProofSteps_Wrong.java, line 40: Could not resolve identifier c, in the body of procedure ProofSteps.steps
// prints: ProofSteps_Wrong.java, line 42: Could not resolve identifier c, in the body of procedure ProofSteps.steps
// prints: ProofSteps_Wrong.java, line 43: Could not resolve identifier c, in the body of procedure ProofSteps.steps
// prints: ProofSteps_Wrong.java, line 35: Type error; in the body of procedure ProofSteps.steps: "a + 1"
// prints: There were 9 warnings.

class ProofSteps {
    /*: public static ghost specvar f :: "int => int";
        public static ghost specvar g :: int; */

    public static void byInduction()
    /*: requires "f 0 = 0 & (ALL k. 0 <= k --> f (k + 1) = f k + 2)"
        ensures "ALL k. 0 <= k --> f k = k + k" */
    {
        { /*: induct Doubles: "f n = n + c" over n :: int;
              noteThat "f (n + 1) = f n + 2"; */ }
    }

    public static void steps(int a, int b)
    /*: requires "a < b" modifies g ensures "a < g" */
    {
        { /*: pickAny x :: int suchThat "c < x";
              noteThat Large: "a < x" forSuch x; */ }
        //: instantiate Some: "ALL (y::int). c < y --> a < y" with "b + 1";
        { /*: pickWitness m :: int suchThat "c < m & m < b + 1";
              noteThat Apart: "a < b + 1"; */ }
        { /*: assuming "a + 1";
              noteThat Carries: "1 < b"; */ }
        { /*: bycontradiction Differ: "c ~= b";
              noteThat "a = b"; */ }
        { /*: proof;
              mp "c < b --> a <= b";
              noteThat Below: "a <= b"; */ }
        //: havoc g suchThat "c <= g";
        //: havoc g suchThat "c <= g";
    }
}
