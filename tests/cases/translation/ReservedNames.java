// run: -usedp z3
// expect: verified
// why: names that only look reserved are accepted

class ReservedNames {
    public static int next(int old_count)
    /*: ensures "result = old_count + 1" */
    {
        int result = old_count + 1;
        return result;
    }

    public static void witness() {
        {
            //: pickWitness n :: int suchThat "n = 5";
            //: noteThat "EX (k::int). 4 < k";
        }
    }
}
