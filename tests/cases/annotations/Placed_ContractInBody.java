// run: -usedp z3
// expect: refused
// why: an invariant and a contract written among the statements of a body belong to no statement; each is told at its line
// prints: Placed_ContractInBody.java, line 20: Unexpected annotation  invariant "0 < a";(statement in method Placed.pick)
// prints: Placed_ContractInBody.java, line 21: Unexpected annotation  ensures "result = a"(statement in method Placed.pick)
// prints: There were 2 warnings.

class Placed {
    private int n;
    private static int count;
    /*: public specvar size :: int;
        vardefs "size == n";
        public static specvar total :: int;
        vardefs "total == count"; */

    public static int pick(int a)
    /*: ensures "result = a" */
    {
        int r = a;
        //: invariant "0 < a";
        //: ensures "result = a"
        if (0 < a) {
            //: assert "0 < a";
        }
        return r;
    }

    public static void reset()
    /*: modifies total ensures "total = 0" */
    {
        count = 0;
    }
}
