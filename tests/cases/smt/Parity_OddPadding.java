// run: -method Parity.padToEven -usedp z3
// expect: failed
// why: the note is false, so it must not be assumed for free; the result can be odd
// prints: failed on proof obligation: 'Twice'
// never-prints: Warning

class Parity {
    //: lemma between: "ALL (a :: int) (b :: int). a < b & b < a + 2 --> b = a + 1";

    public static int padToEven(int pairs, boolean spare)
    /*: requires "0 <= pairs"
        ensures "(EX k. result = 2 * k) & 2 * pairs <= result" */
    {
        int total = pairs + pairs;
        //: ghost specvar half :: int = "pairs";
        if (spare) {
            total = total + 1;
            //: half := "half + 1";
        }
        //: note Twice: "total = 2 * half";
        //: cases "half = pairs", "half = pairs + 1" for Enough: "pairs <= half";
        //: note Bound: "2 * pairs <= total" from Twice, Enough;
        //: witness half for Even: "EX k. total = 2 * k";
        return total;
    }
}
