// run: -v -method Echo.same -usedp z3
// run: -v -method Echo.same -usedp cvcl
// run: -v -method Echo.same -usedp e
// run: -v -method Echo.same -usedp spass
// run: -v -method Echo.same -usedp mona
// run: -v -method Echo.same -usedp 'coq:Tactic=auto.'
// run: -v -method Echo.same -usedp isa
// standins-in: terminal
// expect: failed
// why: the standard error of every prover reaches the terminal by one route, with its control characters escaped
// prints: \x1b]0;retitled\x07
// prints: gives no answer

class Echo {
    static int same(int x)
    /*: requires "0 < x" ensures "0 < result" */ { return x * x; }
}
