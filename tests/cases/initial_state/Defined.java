// run: -usedp z3
// expect: verified
// why: a defined variable starts with the value of its definition

class Defined {
    private static int n;
    /*: private static specvar s :: int;
        vardefs "s == n + 1";
        invariant Start: "0 < s"; */
}
