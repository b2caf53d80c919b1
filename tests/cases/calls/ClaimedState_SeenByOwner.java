// run: -method Owner.m -usedp z3:TimeOut=2
// expect: failed
// why: the owner reads a field that its claimed class changes inside a private method

class Cell {
    public /*: claimedby Keeper */ int value;
}

public /*: claimedby Owner */ class Keeper {
    public static void bump(Cell cell) /*: requires "cell ~= null" ensures "True" */ {
        cell.value = cell.value + 1;
    }
}

class Owner {
    private static void bump(Cell cell) /*: requires "cell ~= null" ensures "True" */ {
        Keeper.bump(cell);
    }

    public static int m(Cell cell) /*: requires "cell ~= null" ensures "result = 0" */ {
        int before = cell.value;
        bump(cell);
        return before - cell.value;
    }
}
