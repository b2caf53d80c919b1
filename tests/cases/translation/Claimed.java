// run: -usedp z3
// expect: verified
// why: a claimed class declares the change of its public variable

public /*: claimedby Owner */ class Claimed {
    private static int count;
    /*: public static specvar size :: int;
        vardefs "size == count"; */

    public static void clear()
    /*: modifies size ensures "True" */
    {
        count = 0;
    }
}

class Owner {}
