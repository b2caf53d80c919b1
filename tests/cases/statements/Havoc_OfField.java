// run: -usedp test_valid
// expect: refused
// why: a havoc of one object's field is not supported, and must not be dropped
// prints: havoc of complex regions not supported

class Havoc {
    /*: private ghost specvar g :: int; */

    public void forget() {
        /*: g := "1"; havoc g; assert "g = 1" */
    }
}
