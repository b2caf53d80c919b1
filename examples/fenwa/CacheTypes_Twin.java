// run: -fenwa -method CacheTypes_Twin.m -usedp z3
// expect: verified
// why: h 2 and h 3 are both booleans other than h 1, so g takes one value at both

class CacheTypes_Twin {
    /*: public static ghost specvar g :: "bool => int";
        public static ghost specvar h :: "int => bool";
        public static ghost specvar k :: int; */
    static int m()
    /*: requires "g (h 1) ~= g (h 2) & g (h 3) ~= g (h 1)" modifies k ensures "k = g (h 2)" */
    {
        int i = 0;
        //: k := "g (h 3)";
        while (i < 3) { i = i + 1; //: k := "g (h 3)";
        }
        return i;
    }
}
