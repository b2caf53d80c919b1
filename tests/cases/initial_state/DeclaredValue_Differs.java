// run: -usedp z3:TimeOut=2
// expect: failed
// why: the declared value of a defined variable has to be proved
// prints: All provers failed on proof obligation: 'initial value of DeclaredValue.s'

class DeclaredValue {
    private static int n;
    /*: private static specvar s :: int = "5";
        vardefs "s == n + 1"; */
}
