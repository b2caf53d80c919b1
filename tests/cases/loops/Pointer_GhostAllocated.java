// run: -usedp z3:TimeOut=2
// expect: failed
// why: a ghost variable that a loop assigns need not hold an allocated object
// prints: ProcedureEndPostcondition

class Pointer {
    public static void spin(int n, Object x)
    /*: requires "EX y. y ~: Object.alloc" ensures "False" */
    {
        /*: ghost specvar p :: obj; havoc p suchThat "p ~: Object.alloc"; */
        int i = 0;
        while /*: inv "p ~: Object.alloc" */ (i < n) {
            //: p := "p";
            i = i + 1;
        }
    }
}
