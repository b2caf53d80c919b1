// run: -method Relay.connect -usedp vampire
// standins: Vampire cannot be installed
// expect: verified
// prints: Vampire proved
// why: a write to one object leaves the field of another alone

class Relay {
    public Relay peer;

    public static void connect(Relay a, Relay b)
    /*: requires "a ~= null & b ~= null & a ~= b & b..Relay.peer = a"
        modifies "Relay.peer"
        ensures "a..Relay.peer..Relay.peer = a" */
    {
        a.peer = b;
    }
}
