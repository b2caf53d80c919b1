// run: -nosastvc -usedp z3:TimeOut=2
// expect: failed
// why: the rows of a new matrix are not null
// prints: ArrayOfSeveralDimensions

class Matrix {
    public static Object firstRow() /*: ensures "result = null" */ {
        Object[][] rows = new Object[2][2];
        return rows[0];
    }
}
