// run: -usedp z3
// expect: refused
// why: a public contract cannot name a private field; the message says why, and what to write instead
// prints: Account_PrivateField.java, line 11: Could not resolve identifier balance, in postcondition of Account.get; the field Account.balance is private: public specifications and other classes see it only through a public specvar that vardefs defines from it
// prints: There were 1 warnings.

class Account {
    private int balance;

    public int get()
    /*: ensures "result = balance" */
    {
        return balance;
    }
}
