// run: -usedp z3
// expect: refused
// why: the witness would be the receiver that a bare field name implies
// prints: Reserved name this in Counter.test

class Counter {
    public int n;

    public static void test()
    /*: requires "EX o. o..n = 5" ensures "n = 5" */
    {
        {
            //: pickWitness this :: obj suchThat "n = 5";
            //: noteThat "n = 5";
        }
    }
}
