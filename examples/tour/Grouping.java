// run: -lemma Grouping.products -lemma Grouping.sets -lemma Grouping.negation -lemma Grouping.division -usedp z3
// expect: verified
// why: how operators group where Java or mathematics would read them otherwise
class Grouping {
    /*: lemma products: "2 * 3 div 2 = 2 & 8 div 4 div 2 = 4";
        lemma division: "-7 div 2 = -3 & -7 mod 2 = -1";
        lemma sets:     "ALL (A::objset) B C. A Un B Int C = (A Un B) Int C";
        lemma negation: "ALL (x::int) y. ~ x = y <-> x ~= y"; */
}
