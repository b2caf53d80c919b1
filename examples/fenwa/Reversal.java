// run: -fenwa -method Train.turnAround -usedp mona
// expect: verified
// why: in-place reversal keeps the list acyclic and keeps its wagons; the invariant is inferred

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
            siding = moved.behind;
            moved.behind = front;
            front = moved;
        }
    }
}
