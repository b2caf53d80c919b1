// run: -usedp z3:TimeOut=2
// expect: failed
// why: the default 0 of a defined variable must not contradict its definition
// prints: Start

class Defined {
    private static int n;
    /*: private static specvar s :: int;
        vardefs "s == n + 1"; "s == n + 2";
        invariant Start: "0 < n"; */
}
