// run: -usedp z3
// expect: verified
// why: a client may call a constructor although the new object breaks a public invariant at first

class Account {
    public int number;
    /*: public static specvar all :: objset;
        public vardefs "all == {a. a : Object.alloc & a : Account & a ~= null}";
        invariant Numbered: "ALL a. a : all --> 0 < a..number";
        public invariant Valid: "this ~= null --> 0 < number"; */

    public Account()
    /*: modifies "this..number", all ensures "True" */
    {
        number = 1;
    }
}

class Bank {
    public static Account open()
    /*: modifies "new..Account.number", "Account.all" ensures "0 < result..Account.number" */
    {
        return new Account();
    }
}
