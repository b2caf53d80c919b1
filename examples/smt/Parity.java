// run: -class Parity -lemma Parity.between -usedp z3
// run: -class Parity -lemma Parity.between -usedp cvcl
// expect: verified
// why: witness, cases, note with hints, a local ghost variable and an arithmetic lemma

class Parity {
    //: lemma between: "ALL (a :: int) (b :: int). a < b & b < a + 2 --> b = a + 1";

    public static int padToEven(int pairs, boolean spare)
    /*: requires "0 <= pairs"
        ensures "(EX k. result = 2 * k) & 2 * pairs <= result" */
    {
        int total = pairs + pairs;
        //: ghost specvar half :: int = "pairs";
        if (spare) {
            total = total + 2;
            //: half := "half + 1";
        }
        //: note Twice: "total = 2 * half";
        //: cases "half = pairs", "half = pairs + 1" for Enough: "pairs <= half";
        //: note Bound: "2 * pairs <= total" from Twice, Enough;
        //: witness half for Even: "EX k. total = 2 * k";
        return total;
    }
}
