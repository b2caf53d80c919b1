// run: -method CommentOutOfScope.afterBlock -usedp z3:TimeOut=2
// run: -method CommentOutOfScope.afterPick -usedp z3:TimeOut=2
// run: -method CommentOutOfScope.inInvariant -usedp z3:TimeOut=2
// expect: refused
// why: where these comments stand, x is the static field and not the local of that name
// prints: outside the scope of the local variable x

class CommentOutOfScope {
    public static int x;

    public static void afterBlock() /*: modifies x ensures "True" */ {
        { int x = 0; }
        x = 5;
        //: assert "x = 0"
    }

    public static void afterPick() /*: modifies x ensures "True" */ {
        { /*: pickAny x :: int; noteThat "x = x" forSuch x; */ }
        //: x := "0"
        x = 5;
        //: assert "x = 0"
    }

    public static void inInvariant() /*: modifies x ensures "True" */ {
        { int x = 0; }
        while /*: inv "x = 0" */ (x < 5) { x = x + 1; }
    }
}
