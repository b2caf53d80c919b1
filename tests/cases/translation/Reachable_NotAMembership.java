// run: -usedp z3
// expect: refused
// why: the provers take a closure or an image only where something is said to be in it, and a closure only of a relation on objects; the rest is told at its line
// prints: line 16: Unsupported closure; in postcondition of Reachable.grow: "R^* <= S^*"
// prints: line 19: Unsupported image; in postcondition of Reachable.image: "R `` T <= T"
// prints: line 22: Unsupported closure; in postcondition of Reachable.pair: "ALL p. p : R --> p : R^*"
// prints: line 25: Type error; in postcondition of Reachable.numbers: "(1, 3) : Q^*"
// prints: There were 4 warnings.

class Reachable {
    /*: public static ghost specvar R :: "(obj * obj) set";
        public static ghost specvar S :: "(obj * obj) set";
        public static ghost specvar Q :: "(int * int) set";
        public static ghost specvar T :: "obj set"; */

    static void grow() /*: requires "R <= S" ensures "R^* <= S^*" */ { }

    static void image(Object a, Object b)
    /*: requires "a : T" ensures "R `` T <= T" */ { }

    static void pair(Object a)
    /*: requires "(a, a) : R" ensures "ALL p. p : R --> p : R^*" */ { }

    static void numbers()
    /*: requires "(1, 2) : Q" ensures "(1, 3) : Q^*" */ { }
}
