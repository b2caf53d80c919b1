// run: -usedp z3
// expect: refused
// why: an instantiation with more terms than variables and an mp of no implication are told at their lines
// prints: ProofSteps_Malformed.java, line 12: Not enough quantified variables in:
// prints: ProofSteps_Malformed.java, line 14: Arguments to 'mp' must have form 'p --> q':

class ProofSteps {
    public static void steps(int a, int b)
    /*: requires "a < b" ensures "True" */
    {
        //: noteThat Some: "ALL (y::int). b < y --> a < y";
        //: instantiate Some: "ALL (y::int). b < y --> a < y" with "b + 1", "b + 2";
        { /*: proof;
              mp "a <= b";
              noteThat Below: "a <= b"; */ }
    }
}
