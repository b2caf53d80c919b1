// run: -method WitnessForThis.replaced -usedp z3:TimeOut=2
// run: -method WitnessForThis.captured -usedp z3:TimeOut=2
// expect: refused
// why: a field is read at the bound this, which substitution does not see
// prints: binds 'this'

class WitnessForThis {
    public int f;

    public void replaced(WitnessForThis other)
    /*: requires "f = 2" ensures "other..f = 2" */
    {
        //: witness "other" for "EX this. f = 2 & this = other"
    }

    public void captured(WitnessForThis other) /*: ensures "other..f = f" */ {
        //: witness "f" for "EX y. ALL this. y = f"
    }
}
