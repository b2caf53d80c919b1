// run: -timeout 3 -resilient -usedp z3
// expect: verified
// why: under -resilient a statement that Java would refuse is left out, and the verdict says so
// prints: /Conversions_Resilient.java, line 10, in method Conversions.five: the value assigned to r is a boolean, but r is an int
// prints: Verification SUCCEEDED (modulo one ignored warning)

class Conversions {
    public static int five() /*: ensures "result = 5" */ {
        int r = 5;
        r = true;
        return r;
    }
}
