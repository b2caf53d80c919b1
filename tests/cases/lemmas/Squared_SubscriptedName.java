// run: -method Squared_SubscriptedName.m -usedp proven_lemmas
// expect: failed
// why: a name with a subscript or a Greek letter is one name, so a `by` in it ends no proof
// beside: m_Squared_SubscriptedName-lemmas.thy

class Squared_SubscriptedName {
    static void m(int x)
    /*: requires "0 < x" ensures "x * x = 0" */ { }
}
