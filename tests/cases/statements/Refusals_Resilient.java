// run: -resilient -usedp z3
// expect: failed
// why: each method needs the statement or contract that is refused, and -resilient goes on to a verdict without it, in which none of them is proved
// prints: /Refusals_Resilient.java, line 29: the parameter 'x' of Refusals.parameter is assigned
// prints: /Refusals_Resilient.java, line 37: Assignment operator '+=' found.
// prints: /Refusals_Resilient.java, line 45: ++ and -- operators not supported
// prints: /Refusals_Resilient.java, line 53: Don't know how to type infix operator <<
// prints: /Refusals_Resilient.java, line 61: Unknown type of literal 0x10
// prints: /Refusals_Resilient.java, line 69, in method Refusals.nested: Found assignment that is not a standalone statement
// prints: /Refusals_Resilient.java, line 76, in method Refusals.undeclared: an object of Widget is created, but Widget is not a class of the program
// prints: /Refusals_Resilient.java, line 83, in method Refusals.anonymous: Unrecognized expression: anonymous classes are not supported
// prints: /Refusals_Resilient.java, line 88: Syntax error while parsing specification
// prints: /Refusals_Resilient.java, line 102: Syntax error while parsing specification
// prints: /Refusals_Resilient.java, line 110: Unrecognized token
// prints: /Refusals_Resilient.java, line 122, in method Refusals.inProof: the statement n = 1; runs the program in a proof block
// prints: Vanto results are unsound due to selected verification parameters.
// prints: Verified 0 of 13 methods
// never-prints: Vanto exception thrown
// never-prints: Could not resolve identifier Widget

class Cell {
    public int item;
}

class Refusals {
    static int parameter(int x)
    /*: ensures "result = x + 1" */
    {
        x = x + 1;
        return x;
    }

    static int compound(int y)
    /*: ensures "result = y + 2" */
    {
        int z = y;
        z += 2;
        return z;
    }

    static int increment(int y)
    /*: ensures "result = y + 1" */
    {
        int z = y;
        z = 1 + z++;
        return z;
    }

    static int shift(int y)
    /*: ensures "result = 2 * y" */
    {
        int z = y;
        z = z << 1;
        return z;
    }

    static int hexadecimal()
    /*: ensures "result = 16" */
    {
        int z = 0;
        z = 0x10;
        return z;
    }

    static int nested()
    /*: ensures "result = 4" */
    {
        int y = 0;
        int z = (y = 3) + 1;
        return z;
    }

    static Object undeclared()
    /*: ensures "result ~= null" */
    {
        Object w = new Widget();
        return w;
    }

    static Cell anonymous()
    /*: ensures "result ~= null" */
    {
        Cell c = new Cell() { };
        return c;
    }

    static int onlyRequires(int x)
    /*: requires "0 <= x" */
    {
        return x;
    }

    static int caller()
    /*: ensures "0 <= result" */
    {
        return onlyRequires(1);
    }

    static int assumed(int n)
    /*: ensures "0 < result" */
    {
        //: assume Positive "0 < n";
        return n;
    }

    static int loop(int n)
    /*: requires "0 <= n" ensures "result = n" */
    {
        int i = 0;
        while /*: inv i <= n */ (i < n) {
            i = i + 1;
        }
        return i;
    }

    static int inProof()
    /*: ensures "result = 1" */
    {
        int n = 0;
        {
            //: proof;
            n = 1;
            //: note "n = 1";
        }
        return n;
    }
}
