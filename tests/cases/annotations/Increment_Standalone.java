// run: -usedp z3
// expect: refused
// why: a contract above its method is read by no method; the warning says where it stands, once
// prints: Increment_Standalone.java, line 10: Found standalone contract
// prints: but contracts should be in method headers (after arguments, before curly brace).Error in class Increment.
// prints: There were 1 warnings.
// never-prints: There were 0 warnings.

class Increment {
    /*: requires "0 <= x"
        ensures "result = x + 1 &
                 0 < result" */
    static int next(int x)
    {
        return x + 1;
    }
}
