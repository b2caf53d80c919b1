// run: -usedp z3
// expect: refused
// why: ensure is no keyword; the message names the line of the word, not that of the comment
// prints: Increment_Ensure.java, line 10: Parse error:
// prints: ensure <*>

class Increment {
    static int next(int x)
    /*: requires "0 <= x"
        ensure "result = x + 1 &
                0 < result" */
    {
        return x + 1;
    }
}
