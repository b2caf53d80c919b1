// run: -class Cell -usedp mona
// expect: failed
// why: nothing is known of a field outside the backbone, so it need not lead to any given object
// prints: Verified 1 of 2 methods

class Cell {
    public Cell link;

    public static Cell follow(Cell from)
    /*: requires "from ~= null" ensures "result = from..link" */
    {
        return from.link;
    }

    public static Cell guess(Cell from, Cell any)
    /*: requires "from ~= null" ensures "result = from..link" */
    {
        return any;
    }
}
