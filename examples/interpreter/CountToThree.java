// run: -method CountToThree.run -nosastvc -interpret -usedp z3
// expect: verified
// why: the interpreter runs the loop and checks its invariant before the verifier proves it
// prints: Invoking interpreter for procedure: run
// prints: The execution completed successfully.
// prints: Exit interpreter.
class CountToThree {
    public static void run() /*: ensures "True" */ {
        int i = 0;
        while /*: inv "0 <= i & i <= 3" */ (i < 3) {
            i = i + 1;
        }
        //: assert "i = 3";
    }
}
