// run: -usedp z3
// expect: verified
// why: the methods of Refusals_Resilient.java as Vanto takes them, each with the statement or contract that it needs
// never-prints: Warning

class Cell {
    public int item;
}

class Widget {
}

class Refusals {
    static int parameter(int x)
    /*: ensures "result = x + 1" */
    {
        int y = x + 1;
        return y;
    }

    static int compound(int y)
    /*: ensures "result = y + 2" */
    {
        int z = y;
        z = z + 2;
        return z;
    }

    static int increment(int y)
    /*: ensures "result = y + 1" */
    {
        int z = y;
        z = 1 + z;
        return z;
    }

    static int shift(int y)
    /*: ensures "result = 2 * y" */
    {
        int z = y;
        z = z * 2;
        return z;
    }

    static int hexadecimal()
    /*: ensures "result = 16" */
    {
        int z = 0;
        z = 16;
        return z;
    }

    static int nested()
    /*: ensures "result = 4" */
    {
        int y = 0;
        y = 3;
        int z = y + 1;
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
        Cell c = new Cell();
        return c;
    }

    static int onlyRequires(int x)
    /*: requires "0 <= x" ensures "result = x" */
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
        //: assume Positive: "0 < n";
        return n;
    }

    static int loop(int n)
    /*: requires "0 <= n" ensures "result = n" */
    {
        int i = 0;
        while /*: inv "i <= n" */ (i < n) {
            i = i + 1;
        }
        return i;
    }

    static int inProof()
    /*: ensures "result = 1" */
    {
        int n = 0;
        n = 1;
        {
            //: proof;
            //: note "n = 1";
        }
        return n;
    }
}
