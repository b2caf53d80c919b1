// run: -timeout 3 -usedp z3
// expect: failed
// why: a leading zero makes the literal octal

class Octal {
    static int m() /*: ensures "result = 10" */ { return 010; }
}
