// run: -method Relay.connect -novampire -usedp vampire
// standins: Vampire cannot be installed
// expect: failed
// never-prints: Vampire proved
// why: -novampire keeps the only prover named from starting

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
