// run: -usedp z3
// expect: refused
// why: the provers take a closure only where a pair is said to be in it, and only of a relation on objects; the rest is told at its line
// prints: line 14: Unsupported closure; in postcondition of Reachable.grow: "R^* <= S^*"
// prints: line 17: Unsupported closure; in postcondition of Reachable.pair: "ALL p. p : R --> p : R^*"
// prints: line 20: Type error; in postcondition of Reachable.numbers: "(1, 3) : Q^*"
// prints: There were 3 warnings.

class Reachable {
    /*: public static ghost specvar R :: "(obj * obj) set";
        public static ghost specvar S :: "(obj * obj) set";
        public static ghost specvar Q :: "(int * int) set"; */

    static void grow() /*: requires "R <= S" ensures "R^* <= S^*" */ { }

    static void pair(Object a)
    /*: requires "(a, a) : R" ensures "ALL p. p : R --> p : R^*" */ { }

    static void numbers()
    /*: requires "(1, 2) : Q" ensures "(1, 3) : Q^*" */ { }
}
