// run: -method Client.otherClass -usedp z3:TimeOut=2
// run: -method Client.ownMethod -usedp z3:TimeOut=2
// run: -method Client.definition -usedp z3:TimeOut=2
// run: -method Client.frame -usedp z3:TimeOut=2
// expect: failed
// why: a claimed field changes behind an intermediate method, a public definition or a frame as well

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
    public static int otherClass(Cell cell)
    /*: requires "cell ~= null" ensures "result = 0" */
    {
        int before = cell.value;
        Relay.drain(cell);
        return before - cell.value;
    }

    private static void drain(Cell cell)
    /*: requires "cell ~= null" ensures "True" */
    {
        Keeper.drain(cell);
    }

    public static int ownMethod(Cell cell)
    /*: requires "cell ~= null" ensures "result = 0" */
    {
        int before = cell.value;
        drain(cell);
        return before - cell.value;
    }

    public static void definition(Cell cell)
    /*: requires "cell ~= null & cell ~: Keeper.full" modifies "Keeper.full" ensures "False" */
    {
        Keeper.fill(cell);
    }

    public static void frame(Cell cell, Cell other)
    /*: requires "cell ~= null" modifies "other..Cell.value" ensures "True" */
    {
        Keeper.drain(cell);
    }
}
