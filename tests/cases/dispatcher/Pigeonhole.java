// run: -lemma Pigeonhole.renamed -usedp test_valid
// expect: verified
// why: the names of bound variables do not matter

class Pigeonhole {
    /*: lemma renamed: "(ALL (x :: bool) y z. x = y | y = z | x = z)
                          --> (ALL (a :: bool) b c. a = b | b = c | a = c)"; */
}
