// run: -usedp z3
// expect: refused
// why: a false contract behind a blank or a star is an ordinary comment, which must not verify in silence
// prints: /SpacedAnnotation_Blank.java, line 10: this comment is not read as an annotation; write /*: with no blank
// prints: /SpacedAnnotation_Blank.java, line 16: this comment is not read as an annotation; write /*: with no blank
// prints: /SpacedAnnotation_Blank.java, line 22: this comment is not read as an annotation; write /*: with no blank

class SpacedAnnotation {
    static int plus2(int x)
    /* : ensures "result = x + 2" */
    {
        return x + 1;
    }

    static int plus3(int x)
    /**: ensures "result = x + 3" */
    {
        return x + 1;
    }

    static int plus4(int x)
    // : ensures "result = x + 4"
    {
        return x + 1;
    }
}
