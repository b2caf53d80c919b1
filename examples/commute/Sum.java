// run: -method Sum.run -commute Sum.x -timeout 60 -usedp z3
// run: -class Sum -commute Sum.x -timeout 60 -usedp z3
// run: -method Sum.run -commute Sum.x -debugmodules Commute -debuglevel 6 -timeout 60 -usedp z3
// expect: verified
// why: additions to one variable give the same sum in any order
// prints: Sum.run directly invokes:
// prints: All methods can be separated.
// prints: Checking if Sum.add and Sum.add commute...
// prints: Sum.add and Sum.add commute.
// prints: The methods that commute are: Sum.add
// prints: === Sum.run might be parallelized. ===
// never-prints: assertions failed
class Sum {
    public static int x;

    public static void add(int v)
    /*: modifies x ensures "x = old x + v" */
    {
        x = x + v;
    }

    public static void run()
    /*: modifies x ensures "True" */
    {
        add(1);
        add(2);
    }
}
