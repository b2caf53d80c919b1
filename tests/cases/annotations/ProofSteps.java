// run: -usedp z3
// expect: verified
// why: the twin of ProofSteps_Wrong, whose proof steps name what is declared nowhere or claim an integer

class ProofSteps {
    /*: public static ghost specvar f :: "int => int";
        public static ghost specvar g :: int; */

    public static void byInduction()
    /*: requires "f 0 = 0 & (ALL k. 0 <= k --> f (k + 1) = f k + 2)"
        ensures "ALL k. 0 <= k --> f k = k + k" */
    {
        { /*: induct Doubles: "f n = n + n" over n :: int;
              noteThat "f (n + 1) = f n + 2"; */ }
    }

    public static void steps(int a, int b)
    /*: requires "a < b" modifies g ensures "a < g" */
    {
        { /*: pickAny x :: int suchThat "b < x";
              noteThat Large: "a < x" forSuch x; */ }
        //: instantiate Some: "ALL (y::int). b < y --> a < y" with "b + 1";
        { /*: pickWitness m :: int suchThat "a < m & m < b + 1";
              noteThat Apart: "a < b + 1"; */ }
        { /*: assuming "0 < a";
              noteThat Carries: "1 < b"; */ }
        { /*: bycontradiction Differ: "a ~= b";
              noteThat "a = b"; */ }
        { /*: proof;
              mp "a < b --> a <= b";
              noteThat Below: "a <= b"; */ }
        //: havoc g suchThat "b <= g";
        //: havoc g suchThat "b <= g";
    }
}
