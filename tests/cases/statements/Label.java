// run: -usedp z3
// expect: verified
// why: a note may have any label

class Label {
    public static void note(int n) {
        //: noteThat TOPATCH: "n = n";
    }
}
