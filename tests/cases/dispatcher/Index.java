// run: -method Index.before -usedp coq:TimeOut=60
// expect: verified
// why: Coq proves arithmetic on integers
// prints: Coq (TimeOut=60) proved

class Index {
    public static int before(int i)
    /*: requires "0 < i" ensures "0 <= result" */
    {
        return i - 1;
    }
}
