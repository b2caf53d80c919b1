// run: -method CountToFour.run -nosastvc -interpret -usedp z3
// expect: failed
// why: the run shows that the assertion is false, and the verifier still has its say
// prints: Invoking interpreter for procedure: run
// prints: The execution could not be completed because of an error:
// prints: The following assertion evaluated to false:
// prints: Exit interpreter.
class CountToFour {
    public static void run() /*: ensures "True" */ {
        int i = 0;
        while /*: inv "0 <= i & i <= 3" */ (i < 3) {
            i = i + 1;
        }
        //: assert "i = 4";
    }
}
