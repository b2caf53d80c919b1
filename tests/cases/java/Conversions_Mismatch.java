// run: -timeout 3 -usedp z3
// expect: refused
// why: Java takes none of these values where they stand, and each is told at its statement
// prints: /Conversions_Mismatch.java, line 15, in method Conversions.five: the value returned is a boolean, but Conversions.five returns an int
// prints: /Conversions_Mismatch.java, line 21, in method Conversions.widen: the initial value of s is a Conversions, but s is declared a Sub
// prints: /Conversions_Mismatch.java, line 23, in method Conversions.widen: the initial value of c is a Conversions[], but c is declared a Conversions
// prints: /Conversions_Mismatch.java, line 30, in method Conversions.below: the condition of if is an int, but it must be a boolean
// prints: /Conversions_Mismatch.java, line 35, in method Conversions.none: the value returned is an int, but Conversions.none returns a Conversions
// prints: /Conversions_Mismatch.java, line 39: The superclass Missing of Sub is not declared

class Conversions {
    public static Conversions kept;

    public static int five() /*: ensures "result = 5" */ {
        return true;
    }

    public static Object widen(Sub t, Conversions[] all)
    /*: modifies kept ensures "kept = t & result = all" */
    {
        Sub s = kept;
        kept = s;
        Conversions c = all;
        Object o = all;
        return o;
    }

    public static boolean below(int x, boolean b) /*: ensures "result = (b & x < 3)" */ {
        boolean r = false;
        if (x) r = x < 3;
        return r;
    }

    public static Conversions none() /*: ensures "result = null" */ {
        return 0;
    }
}

class Sub extends Missing {}
