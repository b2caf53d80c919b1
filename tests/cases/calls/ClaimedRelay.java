// run: -usedp z3
// expect: verified
// why: a client need not declare a claimed field, and what is defined from it stays unless a callee declares it

class Cell {
    public /*: claimedby Keeper */ int value;
}

class Keeper {
    /*: public static specvar full :: objset;
        public vardefs "full == {x. x..Cell.value = 1}"; */

    public static void fill(Cell cell)
    /*: requires "cell ~= null" modifies full ensures "cell : full" */
    {
        cell.value = 1;
    }

    public static void drain(Cell cell)
    /*: requires "cell ~= null" ensures "True" */
    {
        if (cell.value > 2) {
            cell.value = cell.value - 1;
        }
    }
}

class Relay {
    public static void drain(Cell cell)
    /*: requires "cell ~= null" ensures "True" */
    {
        Keeper.drain(cell);
    }
}

class Client {
    public static int reread(Cell cell)
    /*: requires "cell ~= null" ensures "result = cell..Cell.value" */
    {
        Relay.drain(cell);
        return cell.value;
    }

    public static void staysFull(Cell cell)
    /*: requires "cell ~= null" modifies "Keeper.full" ensures "cell : Keeper.full" */
    {
        Keeper.fill(cell);
        Relay.drain(cell);
    }
}
