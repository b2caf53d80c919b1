// run: -timeout 3 -usedp z3
// expect: refused
// why: the assignment is to the formal, and leaves the field alone
// prints: FormalHidesField.java, line 13: the parameter 'x' of FormalHidesField.set is assigned
// never-prints: There were 0 warnings.

class FormalHidesField {
    public int x;

    public void set(int x)
    /*: modifies "this..FormalHidesField.x" ensures "this..FormalHidesField.x = x" */
    {
        x = x;
    }
}
