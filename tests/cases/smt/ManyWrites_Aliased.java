// run: -class ManyWrites -usedp z3 cvcl
// expect: failed
// why: p and q may be one object, which is then counted twice
// never-prints: Warning

class ManyWrites {
    public int count;

    public static void bump(ManyWrites p, ManyWrites q)
    /*: requires "p ~= null & q ~= null"
        modifies "ManyWrites.count"
        ensures "old (p..count) + 6 = p..count" */
    {
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
    }
}
