// run: -method Relay.connect -v -timeout 30 -usedp vampire:TimeOut=1 paradox
// standins: Vampire and Paradox cannot be installed
// expect: failed
// prints: Paradox found a counter
// why: the two objects may be one, whose link the write then cuts

class Relay {
    public Relay peer;

    public static void connect(Relay a, Relay b)
    /*: requires "a ~= null & b ~= null & b..Relay.peer = a"
        modifies "Relay.peer"
        ensures "b..Relay.peer = a" */
    {
        a.peer = null;
    }
}
