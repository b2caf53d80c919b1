// run: -timeout 3 -usedp z3
// expect: refused
// why: the assignment is to the formal, and leaves the field alone
// prints: assignable variable 'x'

class FormalHidesField {
    public int x;

    public void set(int x)
    /*: modifies "this..FormalHidesField.x" ensures "this..FormalHidesField.x = x" */
    {
        x = x;
    }
}
