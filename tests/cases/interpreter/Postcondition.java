// run: -method Postcondition.run -nosastvc -interpret -usedp z3
// run: -method Postcondition.callsBump -nosastvc -interpret -usedp z3
// expect: verified or failed
// why: a run that keeps every postcondition, its own and a callee's, completes; -nosastvc proves no call
// prints: The execution completed successfully.
// never-prints: The execution could not be completed
class Postcondition {
    static int count;

    static void bump() /*: modifies count ensures "count = old count + 1" */ {
        count = count + 1;
    }

    public static void run() /*: modifies count ensures "count = old count + 1" */ {
        count = count + 1;
    }

    public static void callsBump() /*: modifies count ensures "count = old count + 2" */ {
        bump();
        bump();
    }
}
