// run: -lemma Square.nonneg -lemma Square.ghostly -usedp z3
// expect: verified
// why: the lemmas bind their own names, which the program's variables do not hide

class Square {
    public static int side;
    /*: public static ghost specvar area :: int; */

    /*: lemma nonneg: "ALL (side::int). 0 <= side * side";
        lemma ghostly: "ALL (area::int). 0 <= area * area"; */
}
