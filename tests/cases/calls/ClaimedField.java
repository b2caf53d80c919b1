// run: -usedp z3
// expect: verified
// why: a client reads a claimed field again after a call to the claiming class

class Cell {
    public /*: claimedby Keeper */ int value;
}

class Keeper {
    public static void bump(Cell cell)
    /*: requires "cell ~= null" ensures "True" */
    {
        cell.value = cell.value + 1;
    }

    public static void release(Cell cell)
    /*: requires "cell..Cell.value = 0" ensures "True" */
    {
    }
}

class Client {
    public static int peek(Cell cell)
    /*: requires "cell ~= null" modifies "Cell.value" ensures "result = cell..Cell.value" */
    {
        int seen = cell.value;
        Keeper.bump(cell);
        return cell.value;
    }

    public static void relay(Cell cell)
    /*: requires "cell ~= null & cell..Cell.value = 0" ensures "True" */
    {
        Keeper.bump(cell);
    }
}
