// run: -lemma ManyAlternatingSets.covered -v -usedp bapa
// expect: failed
// why: translating this many alternating quantifiers would take minutes, which no time limit covers
// prints: This call to full BAPA is infeasible
class ManyAlternatingSets {
    /*: lemma covered: "ALL (A::objset) B C D E F G H. EX (X::objset).
            X \<subseteq> A Un B Un C Un D Un E Un F Un G Un H & card X = card A + 1" */
}
