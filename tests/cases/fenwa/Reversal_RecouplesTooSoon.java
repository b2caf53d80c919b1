// run: -fenwa -method Train.turnAround -usedp mona
// run: -fenwa -norefine -method Train.turnAround -usedp mona
// expect: refused or failed
// prints: (f)
// why: the coupling is overwritten before the rest of the siding is saved

class Wagon {
    public /*: claimedby Train */ Wagon behind;
}

class Train {
    private static Wagon front;

    /*: public static specvar wagons :: objset;
        vardefs "wagons == {w. w ~= null & (front, w) : {(a, b). a..Wagon.behind = b}^*}";
        invariant Coupled: "tree [Wagon.behind]";
        invariant Leading: "ALL w. w..Wagon.behind = front --> front = null"; */

    public static void turnAround()
    /*: modifies wagons
        ensures "wagons = old wagons" */
    {
        Wagon siding = front;
        front = null;
        while (siding != null) {
            Wagon moved = siding;
            moved.behind = front;
            siding = moved.behind;
            front = moved;
        }
    }
}
