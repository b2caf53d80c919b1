// run: -usedp z3
// expect: verified
// why: a class takes an object that nobody owns, and gives it up again

class Ownership {
    public static void borrow(Object x)
    /*: requires "x..Object.owner = token.NoOwner"
        modifies "Object.owner"
        ensures "x..Object.owner = token.NoOwner" */
    {
        /*: incorporate("x");
            assert "tokenrep x";
            release("x"); */
    }
}
