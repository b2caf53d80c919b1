// run: -usedp z3
// expect: verified
// why: the twin of the Increment_ cases, whose contracts are each wrong in one word

class Increment {
    static int next(int x)
    /*: requires "0 <= x"
        ensures "result = x + 1 &
                 0 < result" */
    {
        return x + 1;
    }
}
