// run: -method RunErrorLeavesVerdict.one -interpret -usedp z3
// run: -method RunErrorLeavesVerdict.one -interpret -nosastvc -usedp z3
// expect: verified
// why: a formula that the interpreter cannot evaluate ends its run, but not the verification
// prints: cannot find a value for RunErrorLeavesVerdict
class RunErrorLeavesVerdict {
    public static int one() /*: ensures "result = 1 & RunErrorLeavesVerdict = RunErrorLeavesVerdict" */ {
        return 1;
    }
}
