// run: -usedp z3 -timeout 3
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
