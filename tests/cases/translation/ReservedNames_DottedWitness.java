// run: -usedp z3
// expect: refused
// why: the witness would be the static variable, and its value would leave the block
// prints: Counter.n

class Counter {
    public static int n;

    public static void test()
    /*: ensures "n = 5" */
    {
        {
            //: pickWitness Counter.n :: int suchThat "n = 5";
            //: noteThat "n = 5";
        }
    }
}
