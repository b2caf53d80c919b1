// run: -class Dial -usedp z3
// expect: failed
// why: an invariant also ranges over null, whose fields have their default values
// prints: All provers failed on proof obligation: 'Positive'
class Dial {
    private int position;

    //: invariant Positive: "1 <= position";

    public Dial() {
        position = 1;
    }
}
