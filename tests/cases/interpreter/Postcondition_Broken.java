// run: -method Postcondition_Broken.run -nosastvc -interpret -usedp z3
// run: -method Postcondition_Broken.callsBump -nosastvc -interpret -usedp z3
// expect: failed
// why: a postcondition that the run breaks, its own or a callee's, ends the run with an error
// prints: The execution could not be completed because of an error:
// prints: procedure postcondition for
// never-prints: The execution completed successfully.
class Postcondition_Broken {
    static int count;

    static void bump() /*: modifies count ensures "count = old count" */ {
        count = count + 1;
    }

    public static void run() /*: modifies count ensures "count = old count" */ {
        count = count + 1;
    }

    public static void callsBump() /*: modifies count ensures "count = old count + 1" */ {
        bump();
    }
}
