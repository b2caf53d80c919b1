// run: -usedp z3
// expect: verified
// why: the length of an array is a legal size for another

class Grower {
    public static Object[] doubled(Object[] a)
    /*: requires "a ~= null" ensures "result..Array.length = 2 * a..Array.length" */
    {
        return new Object[2 * a.length];
    }
}
