// run: -usedp z3:TimeOut=2
// expect: failed
// why: the declared value of a defined variable has to be proved

class DeclaredValue {
    private static int n;
    /*: private static specvar s :: int = "5";
        vardefs "s == n + 1"; */
}
