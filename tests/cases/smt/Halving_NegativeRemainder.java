// run: -class Halving -usedp z3 cvcl
// expect: failed
// why: -7 % 2 is -1 in Java, though a solver's own remainder is never negative
// prints: failed on proof obligation: 'ProcedureEndPostcondition'
// never-prints: Warning

class Halving {
    public static int lastBit(int x)
    /*: ensures "0 <= result" */
    {
        return x % 2;
    }
}
