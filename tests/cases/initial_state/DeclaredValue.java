// run: -usedp z3
// expect: verified
// why: the declared value of a defined variable agrees with its definition

class DeclaredValue {
    private static int n;
    /*: private static specvar s :: int = "1";
        vardefs "s == n + 1"; */
}
