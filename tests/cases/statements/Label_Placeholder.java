// run: -usedp z3:TimeOut=2
// expect: failed
// why: a note that is labelled like the placeholder of the postcondition has to be proved all the same
// prints: TOPATCH

class Label {
    public static void note(int n) {
        //: noteThat TOPATCH: "False";
    }
}
