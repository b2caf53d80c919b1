// run: -class Spelling -usedp z3 cvcl
// expect: failed
// why: n and N are two variables, though the benchmark format spells both in lower case
// prints: failed on proof obligation: 'ProcedureEndPostcondition'
// never-prints: Warning

class Spelling {
    public static int first(int n, int N)
    /*: ensures "result = N" */
    {
        return n;
    }
}
