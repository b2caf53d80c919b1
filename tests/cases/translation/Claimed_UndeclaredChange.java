// run: -timeout 3 -usedp z3
// expect: failed
// why: a claimed class has frame conditions like any other
// prints: size_preserved

public /*: claimedby Owner */ class Claimed {
    private static int count;
    /*: public static specvar size :: int;
        vardefs "size == count"; */

    public static void clear()
    /*: ensures "True" */
    {
        count = 0;
    }
}

class Owner {}
