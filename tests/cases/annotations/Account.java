// run: -usedp z3
// expect: verified
// why: the twin of Account_PrivateField: a public contract speaks of the private field through a specvar

class Account {
    private int balance;
    /*: public specvar amount :: int;
        vardefs "amount == balance"; */

    public int get()
    /*: ensures "result = amount" */
    {
        return balance;
    }
}
