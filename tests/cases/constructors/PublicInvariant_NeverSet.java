// run: -usedp z3:TimeOut=2
// expect: failed
// why: a public invariant of the new object, even behind a definition, must not contradict its initial values
// prints: Numbered
// prints: Valid

class Account {
    public int number;
    /*: public static specvar all :: objset;
        public vardefs "all == {a. a : Object.alloc & a : Account & a ~= null}";
        invariant Numbered: "ALL a. a : all --> 0 < a..number";
        public invariant Valid: "this ~= null --> 0 < number"; */

    public Account()
    /*: modifies "this..number", all ensures "True" */
    {
    }
}

class Bank {
    public static Account open()
    /*: modifies "new..Account.number", "Account.all" ensures "0 < result..Account.number" */
    {
        return new Account();
    }
}
