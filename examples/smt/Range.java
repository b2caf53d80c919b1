// run: -class Range -usedp z3
// run: -class Range -usedp cvcl
// expect: verified
// why: integer contracts over nested branches, early returns and a private helper

class Range {
    public static int clamp(int value, int low, int high)
    /*: requires "low <= high"
        ensures "low <= result & result <= high &
                 (low <= value & value <= high --> result = value)" */
    {
        if (value < low) {
            return low;
        }
        if (value > high) {
            return high;
        }
        return value;
    }

    private static int magnitude(int n)
    /*: ensures "0 <= result & (result = n | result + n = 0)" */
    {
        int m = n;
        if (m < 0) {
            m = -m;
        }
        return m;
    }

    public static int distance(int a, int b)
    /*: ensures "(a <= b --> result = b - a) & (b <= a --> result = a - b)" */
    {
        return magnitude(a - b);
    }
}
