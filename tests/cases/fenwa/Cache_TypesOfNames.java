// beside: ../../../examples/fenwa/CacheTypes_Twin.java
// run: CacheTypes_Twin.java -method CacheTypes_Twin.m -method CacheTypes.m -fenwa -cachefile F -storecache -usedp z3
// run: -method CacheTypes.m -fenwa -cachefile F -usedp z3
// expect: refused
// prints: Violated property:
// prints: RealCounterexample
// why: what is proved of the twin, whose g and h differ only in their types, must not answer the
// why: same questions here, neither later in the run nor from the cache file in the next run

class CacheTypes {
    /*: public static ghost specvar g :: "obj => int";
        public static ghost specvar h :: "int => obj";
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
