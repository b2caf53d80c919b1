// run: -timeout 3 -usedp z3
// expect: refused
// why: for Java the assignment is the branch, not the comment before it
// prints: use braces

class CommentAsBranch {
    static void m(boolean b) {
        int x = 0;
        if (b) /*: assert "True" */ x = 1;
        //: assert "x = 1"
    }
}
