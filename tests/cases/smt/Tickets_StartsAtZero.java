// run: -class Dispenser -usedp z3
// expect: failed
// why: every method is fine, but the invariant Positive is false in the initial state
// prints: failed on proof obligation: 'Positive'
// never-prints: Warning

class Ticket {
    public /*: claimedby Dispenser */ int serial;
}

class Dispenser {
    private static int upcoming;

    /*: public static ghost specvar issued :: objset = "{}";
        invariant Live: "ALL t. t : issued --> t : Object.alloc";
        invariant Below: "ALL t. t : issued --> t..Ticket.serial < upcoming";
        invariant Positive: "1 <= upcoming"; */

    public static Ticket take()
    /*: modifies issued
        ensures "result ~= null & result ~: old Object.alloc & result : Object.alloc &
                 issued = old issued Un {result} & 1 <= result..Ticket.serial &
                 (ALL t. t : old issued --> t..Ticket.serial < result..Ticket.serial)" */
    {
        Ticket fresh = new Ticket();
        fresh.serial = upcoming;
        upcoming = upcoming + 1;
        //: issued := "issued Un {fresh}";
        return fresh;
    }
}
