// run: -method Client.peek -usedp z3:TimeOut=2
// run: -method Client.relay -usedp z3:TimeOut=2
// expect: failed
// why: the claiming class writes the field without declaring it, so a client that reads it cannot take it as unchanged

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
        return seen;
    }

    public static void relay(Cell cell)
    /*: requires "cell ~= null & cell..Cell.value = 0" modifies "Cell.value" ensures "True" */
    {
        Keeper.bump(cell);
        Keeper.release(cell);
    }
}
