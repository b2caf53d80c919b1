// run: -lemma Square_OfStatic.nonneg -usedp z3
// expect: refused
// why: a lemma states a closed formula, so it may not name the program's variables, ghost or not
// prints: line 11: The program variable Square_OfStatic.side is named in lemma nonneg of Square_OfStatic
// prints: line 12: The program variable Square_OfStatic.area is named in lemma ghostly of Square_OfStatic

class Square_OfStatic {
    public static int side;
    /*: public static ghost specvar area :: int; */

    /*: lemma nonneg: "0 <= side * side";
        lemma ghostly: "0 <= area * area"; */
}
