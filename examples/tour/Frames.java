// run: -class Frames -usedp z3
// expect: verified
// why: each kind of item in a modifies clause, and a loop invariant that carries the frame
class Point {
    public int x;
}

class Frames {
    public static int moves;

    static void move(Point p)
    /*: requires "p ~= null"
        modifies moves, "p..Point.x"
        ensures "p..Point.x = old (p..Point.x) + 1" */
    {
        p.x = p.x + 1;
        moves = moves + 1;
    }

    static Point at(int x)
    /*: modifies "new..Point.x"
        ensures "result ~= null & result..Point.x = x" */
    {
        Point p = new Point();
        p.x = x;
        return p;
    }

    static void clear(Object[] a)
    /*: requires "a ~= null"
        modifies "a..Array.arrayState"
        ensures "ALL k. 0 <= k & k < a..Array.length --> a.[k] = null" */
    {
        int i = 0;
        while /*: inv "0 <= i & (ALL k. 0 <= k & k < i --> a.[k] = null) &
                       (ALL b k. b ~= a --> b.[k] = old (b.[k]))" */ (i < a.length) {
            a[i] = null;
            i = i + 1;
        }
    }
}
