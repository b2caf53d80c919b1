// run: -timeout 3 -usedp z3
// expect: refused
// why: the finally part runs although nothing is thrown
// prints: finally is not supported

class Finally {
    static void m() {
        int x;
        try { x = 1; } finally { x = 2; }
        //: assert "x = 1"
    }
}
