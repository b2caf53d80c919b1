// run: -nosastvc -usedp z3:TimeOut=2
// run: -resilient -usedp z3:TimeOut=2
// expect: failed
// why: where no gate stops the run, a havoc that is not supported fails the proof

class Havoc {
    /*: private ghost specvar g :: int; */

    public void forget() {
        /*: g := "1"; havoc g; assert "g = 1" */
    }
}
