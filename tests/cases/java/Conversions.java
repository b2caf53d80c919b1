// run: -timeout 3 -usedp z3
// expect: verified
// why: the correct twins of Conversions_Mismatch.java, with the conversions that Java makes itself

class Conversions {
    public static Conversions kept;

    public static int five() /*: ensures "result = 5" */ {
        return 5;
    }

    public static Object widen(Sub s, Conversions[] all)
    /*: modifies kept ensures "kept = s & result = all" */
    {
        Conversions c = s;
        kept = c;
        Object o = all;
        return o;
    }

    public static boolean below(int x, boolean b) /*: ensures "result = (b & x < 3)" */ {
        boolean r = false;
        if (b) r = x < 3;
        return r;
    }

    public static Conversions none() /*: ensures "result = null" */ {
        return null;
    }
}

class Sub extends Conversions {}
