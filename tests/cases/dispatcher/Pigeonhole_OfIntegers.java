// run: -lemma Pigeonhole.retyped -usedp test_valid
// run: -lemma Pigeonhole.retyped -novcsplit -usedp test_valid
// expect: failed
// why: two of three truth values are equal, but not two of three integers

class Pigeonhole {
    /*: lemma retyped: "(ALL (x :: bool) y z. x = y | y = z | x = z)
                          --> (ALL (x :: int) y z. x = y | y = z | x = z)"; */
}
