// run: -usedp z3
// run: -resilient -usedp z3
// expect: verified
// why: the twin of Instantiate_OtherType: terms of the variables' types, typed or inferred, are taken

class Instantiate {
    public static void pigeons(int a, int b, int c)
    /*: ensures "(a < b) = (b < c) | (b < c) = (a < c) | (a < b) = (a < c)" */
    {
        //: instantiate "ALL (x::bool) (y::bool) (z::bool). x = y | y = z | x = z" with "a < b", "b < c", "a < c";
    }

    public static void sum(int a)
    /*: ensures "a + 0 = a" */
    {
        //: instantiate "ALL y. y + 0 = y" with "a";
    }
}
