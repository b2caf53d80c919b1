// run: -usedp z3
// expect: verified
// why: the twin of Spellings_Java, in the spellings of a formula that its messages advise

class Point {
    int x;
}

class Spellings {
    Object[] items;

    static int size(Object[] a)
    /*: requires "a ~= null" ensures "result = a..Array.length" */
    {
        return a.length;
    }

    static int abscissa(Point p)
    /*: requires "p ~= null" ensures "result = p..Point.x" */
    {
        return p.x;
    }

    static Object first(Object[] a)
    /*: requires "a ~= null & 0 < a..Array.length" ensures "result = a.[0]" */
    {
        return a[0];
    }

    Object top()
    /*: requires "items ~= null & 0 < items..Array.length" ensures "result = this..Spellings.items.[0]" */
    {
        return items[0];
    }
}
