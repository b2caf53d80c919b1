// run: -method Squared_SubscriptedName.m -usedp proven_lemmas
// expect: failed
// why: a subscript or a Greek letter goes on with a name, so a `by` in it ends no proof; a letter beyond ASCII stops the reading
// prints: line 10: Vanto does not read "é", which is not ASCII
// beside: m_Squared_SubscriptedName-lemmas.thy

class Squared_SubscriptedName {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
