// run: -method Account.run -commute Account.balance -noinlining -timeout 60 -usedp z3
// expect: verified
// why: deposits and withdrawals commute, on the same account or on different ones
// prints: Account.pay is an invocation method and has no inlined calls, so it commutes with any method.
// prints: Account.withdraw and Account.deposit commute.
// prints: The methods that commute are: Account.pay Account.withdraw Account.deposit
class Account {
    int balance;

    // Fields are compared on all objects that exist afterwards, so the contracts rule out new ones.
    void deposit(int amount)
    /*: modifies "this..balance"
        ensures "balance = old balance + amount & Object.alloc = old Object.alloc" */
    {
        balance = balance + amount;
    }

    void withdraw(int amount)
    /*: modifies "this..balance"
        ensures "balance = old balance - amount & Object.alloc = old Object.alloc" */
    {
        balance = balance - amount;
    }

    static void pay(Account from, Account to, int amount)
    /*: requires "from ~= null & to ~= null" modifies "Account.balance" ensures "True" */
    {
        to.deposit(amount);
        from.withdraw(amount);
    }

    static void run(Account a, Account b)
    /*: requires "a ~= null & b ~= null" modifies "Account.balance" ensures "True" */
    {
        pay(a, b, 10);
        pay(b, a, 3);
    }
}
