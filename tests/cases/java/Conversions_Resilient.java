// run: -timeout 3 -resilient -usedp z3
// expect: verified
// why: under -resilient a statement that Java would refuse is left out, and a type that Vanto does not know is taken for an object, and the verdict says so
// prints: /Conversions_Resilient.java, line 12, in method Conversions.five: the value assigned to r is a boolean, but r is an int
// prints: /Conversions_Resilient.java, line 16: the class java.util.List is not declared
// prints: Verification SUCCEEDED (modulo 2 ignored warnings)
// never-prints: Vanto exception thrown

class Conversions {
    public static int five() /*: ensures "result = 5" */ {
        int r = 5;
        r = true;
        return r;
    }

    public static java.util.List none() /*: ensures "result = null" */ {
        return null;
    }
}
