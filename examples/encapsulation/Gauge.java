// run: -usedp z3
// expect: verified
// why: an encapsulated field never leaves its object, and an encapsulated method touches nothing else

class Needle {
    public /*: claimedby Gauge */ int angle;
}

class Gauge {
    private /*: encap */ Needle needle;

    public void install() {
        Needle fresh = new Needle();
        attach(fresh);
    }

    private /*: encap */ void attach(/*: encap */ Needle part)
    /*: modifies "this..needle" ensures "needle = part" */
    {
        needle = part;
    }

    public int read() {
        Needle own = needle;
        if (own == null) {
            return 0;
        }
        return own.angle;
    }
}
