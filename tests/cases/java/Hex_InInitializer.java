// run: -usedp z3
// expect: refused
// why: a hexadecimal initializer of a static field would stand for an unknown number
// prints: /Hex_InInitializer.java, line 7: Unknown type of literal 0x10: at field n. Error in class Hex.

class Hex {
    private static int n = 0x10;
    /*: private static specvar s :: int = "16";
        vardefs "s == n"; */
}
