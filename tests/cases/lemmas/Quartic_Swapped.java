// run: -method Quartic_Swapped.m -usedp proven_lemmas
// expect: failed
// why: the conclusion renames a to x and b to y, and the premises hold of y and x the other way
// never-prints: Lemma file proved 1 out of
// beside: m_Quartic_Swapped-lemmas.thy

class Quartic_Swapped {
    static void m(int x, int y)
    /*: requires "0 <= y & y < x" ensures "x * x * x * x < y * y * y * y" */ { }
}
