// run: -v -method Echo.same -usedp z3
// standins-in: noisy
// expect: failed
// why: what a prover writes on standard error reaches the terminal only with its control characters escaped
// prints: \x1b]0;retitled\x07warning: no answer

class Echo {
    static int same(int x)
    /*: requires "0 < x" ensures "0 < result" */ { return x * x; }
}
