// run: -usedp z3
// expect: verified
// why: each structured proof statement yields its conclusion, and the hints show that it is used

/** The statements with which a proof is spelled out when the provers need help. */
class ProofStatements {
    /*: public static ghost specvar f :: "int => int"; */

    public static void byInduction()
    /*: requires "f 0 = 0 & (ALL k. 0 <= k --> f (k + 1) = f k + 2)"
        ensures "ALL k. 0 <= k --> f k = k + k" */
    {
        { /*: induct Doubles: "f n = n + n" over n :: int;
              noteThat "f (n + 1) = f n + 2"; */ }
    }

    public static void forAll(int bound)
    /*: requires "0 < bound" ensures "True" */
    {
        { /*: pickAny x :: int suchThat "bound < x";
              noteThat Large: "1 < x" forSuch x; */ }
        //: instantiate Some: "ALL (y::int). bound < y --> 1 < y" with "bound + 1";
        //: assert "ALL (y::int). bound < y --> 1 < y" from Large;
    }

    public static void fromWitness(int a, int b)
    /*: requires "EX m. a < m & m < b" ensures "True" */
    {
        { /*: pickWitness m :: int suchThat "a < m & m < b";
              noteThat Apart: "a + 1 < b"; */ }
        //: assert "a < b" from Apart;
    }

    public static void byCases(int a, int b)
    /*: requires "a < b" ensures "True" */
    {
        { /*: assuming "0 < a";
              noteThat Carries: "1 < b"; */ }
        { /*: bycontradiction Differ: "a ~= b";
              noteThat "a = b"; */ }
        { /*: proof;
              mp "a < b --> a <= b";
              noteThat Below: "a <= b"; */ }
        //: assert "(0 < a --> 1 < b) & a < b" from Carries, Differ, Below;
    }
}
