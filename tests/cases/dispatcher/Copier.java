// run: -method Copier.copy -timeout 5 -usedp mona bapa coq e z3
// expect: verified
// why: as a tree the sequent has millions of nodes, which must not keep the last prover from its turn

class Copier {
    private Copier next;

    private static void copy(Copier p, Copier q)
    /*: requires "p ~= null & q ~= null"
        modifies "Copier.next"
        ensures "p..Copier.next = q..Copier.next" */
    {
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
        p.next = q.next;
    }
}
