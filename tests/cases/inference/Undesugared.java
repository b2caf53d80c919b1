// run: -method Undesugared.run -infer TimeOut=0 -nosastvc -timeout 60 -usedp z3
// expect: verified
// why: havoc, allocation and return leave a satisfiable state, so the false `x < 0` is not accepted
// prints: FAILED [1] (intless (Undesugared_x::int) (0::int))
// never-prints: don't know how to havoc

class Undesugared {
    //: public static ghost specvar x :: int;

    public static int run(int n)
    /*: requires "x < 0 & 0 <= n"
        modifies x, "Object.alloc"
        ensures "result <= 1" */
    {
        //: x := "0";
        //: havoc x suchThat "x > 0";
        Object[] a = null;
        a = new Object[1];
        if (n == 7) return 1;
        int i = n;
        while (0 < i) {
            i = i - 1;
        }
        return i;
    }
}
