// run: -timeout 3 -usedp z3
// expect: failed
// why: only the owner may release an object
// prints: mustOwnReleasedObjectInOwnership

class Ownership {
    public static void borrow(Object x)
    /*: requires "x..Object.owner = token.NoOwner"
        modifies "Object.owner"
        ensures "x..Object.owner = token.NoOwner" */
    {
        /*: incorporate("x");
            assert "tokenrep x";
            release("x");
            release("x"); */
    }
}
