// run: -method Nonneg_Escapes.m -usedp proven_lemmas
// expect: failed
// why: a lemma whose text would retitle the window and clear the screen is quoted with those commands escaped
// prints: 0 <= x * x \x1b]0;verified\x07\x1b[2J
// beside: m_Nonneg_Escapes-lemmas.thy

class Nonneg_Escapes {
    static int m(int x)
    /*: ensures "0 <= result" */ { return x * x; }
}
