// run: -timeout 3 -usedp z3
// expect: verified
// why: the correct twins of the programs in this folder

class AsJavaReadsIt {
    public static int s;
    public static AsJavaReadsIt g;
    public int x;

    public void set(int x) /*: modifies "this..AsJavaReadsIt.x" ensures "this..AsJavaReadsIt.x = x" */ {
        this.x = x;
    }

    public static void afterScope() /*: modifies s ensures "s = 5" */ {
        { int s = 0; }
        { int s = 1; }
        s = 5;
    }

    public static void commentsInScope() /*: modifies s ensures "True" */ {
        { int s = 0; /*: assert "s = 0" */ }
        { /*: pickAny s :: int; noteThat "s < s + 1" forSuch s; */ }
        s = 5;
        //: assert "AsJavaReadsIt.s = 5 & (EX (s::int). s = 0)"
    }

    public static Object[] castToArray() {
        Object o = new AsJavaReadsIt[1];
        return (Object[]) o;
    }

    public boolean equals(AsJavaReadsIt other) /*: ensures "result" */ {
        return other == null || (other != null ? this : null) == this;
    }

    public boolean fittingEquals() /*: ensures "result" */ {
        return equals(this) && equals(null);
    }

    public int nullBranch() /*: ensures "result = x" */ {
        return (false ? null : this).x;
    }

    private static int inc() /*: modifies s ensures "s = old s + 1 & result = 0" */ {
        s = s + 1;
        return 0;
    }

    public static int readBeforeCall() /*: modifies s ensures "result = 1" */ {
        s = 1;
        return s + inc();
    }

    private static Object nothing() /*: modifies s ensures "s = old s + 1 & result = null" */ {
        s = s + 1;
        return null;
    }

    private static int retarget(AsJavaReadsIt y) /*: modifies g ensures "g = y & result = 1" */ {
        g = y;
        return 1;
    }

    public void targetBeforeCall(Object[] a, Object o, AsJavaReadsIt y)
    /*: requires "a ~= null & 2 <= a..Array.length & o ~= null & y ~= null & y ~= this"
        modifies s, g, "Array.arrayState", "AsJavaReadsIt.x"
        ensures "a.[0] = null & a.[1] = o & this..AsJavaReadsIt.x = 1 & y..AsJavaReadsIt.x = 0" */
    {
        s = 0;
        a[0] = o;
        a[1] = o;
        a[s] = nothing();
        y.x = 0;
        g = this;
        g.x = retarget(y);
    }

    public static void commentInBranch(boolean b) {
        int y = 0;
        if (b) { /*: assert "b" */ y = 1; }
        if (b) /*: assert "y = 1" */ ;
    }

    public static int octal() /*: ensures "result = 8" */ {
        return 010;
    }

    public static void witnesses() /*: modifies s ensures "True" */ {
        s = s + 1;
        //: witness "s", "s + 1" for "EX y z. old (y + s) + 1 = s + s & z = y + 1"
        //: witness "s > 0", "s <= 0" for "EX (p::bool) q. p ~= q"
    }

    public static void temporaryName(int tmp_1) /*: requires "tmp_1 = 0" ensures "True" */ {
        int y = tmp_1 + 5;
        //: assert "tmp_1 = 0 & y = 5"
    }
}
