// run: -usedp z3
// expect: refused
// why: a specification comment is no statement, so Java takes the next statement for the branch; told at the comment
// prints: Placed_CommentAsBranch.java, line 20, in method Placed.pick: A specification comment stands for the body of a branch or loop; use braces
// prints: There were 1 warnings.

class Placed {
    private int n;
    private static int count;
    /*: public specvar size :: int;
        vardefs "size == n";
        public static specvar total :: int;
        vardefs "total == count"; */

    public static int pick(int a)
    /*: ensures "result = a" */
    {
        int r = a;
        if (0 < a)
            //: assert "0 < a";
        r = a;
        return r;
    }

    public static void reset()
    /*: modifies total ensures "total = 0" */
    {
        count = 0;
    }
}
