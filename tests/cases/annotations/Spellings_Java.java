// run: -usedp z3
// expect: refused
// why: Java's spellings of a field and an element in a formula are told with the formula's own
// prints: Spellings_Java.java, line 18: Java's a.length is written a..Array.length in a formula, in postcondition of Spellings.size
// prints: Spellings_Java.java, line 24: Java's p.x is written p..Point.x in a formula, in postcondition of Spellings.abscissa
// prints: Spellings_Java.java, line 30: Java's a[0] is written a.[0] in a formula, in postcondition of Spellings.first
// prints: Spellings_Java.java, line 36: Java's this.items[0] is written this..Spellings.items.[0] in a formula, in postcondition of Spellings.top
// never-prints: tried to match type

class Point {
    int x;
}

class Spellings {
    Object[] items;

    static int size(Object[] a)
    /*: requires "a ~= null" ensures "result = a.length" */
    {
        return a.length;
    }

    static int abscissa(Point p)
    /*: requires "p ~= null" ensures "result = p.x" */
    {
        return p.x;
    }

    static Object first(Object[] a)
    /*: requires "a ~= null & 0 < a..Array.length" ensures "result = a[0]" */
    {
        return a[0];
    }

    Object top()
    /*: requires "items ~= null & 0 < items..Array.length" ensures "result = items[0]" */
    {
        return items[0];
    }
}
