// run: -timeout 3 -usedp z3
// expect: refused
// why: the override does not keep the contract that callers rely on
// prints: Sub.get overrides Overriding.get

class Overriding {
    public int get() /*: ensures "result = 1" */ { return 1; }
}

class Sub extends Overriding {
    public int get() { return 2; }
}
