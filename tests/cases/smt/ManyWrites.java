// run: -class ManyWrites -usedp z3
// run: -class ManyWrites -usedp cvcl
// expect: verified
// why: a long run of writes to one field, each reading the last, gives a small problem

class ManyWrites {
    public int count;

    public static void bump(ManyWrites p, ManyWrites q)
    /*: requires "p ~= null & q ~= null"
        modifies "ManyWrites.count"
        ensures "old (p..count) + 6 <= p..count" */
    {
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
        p.count = p.count + 1; q.count = q.count + 1;
    }
}
