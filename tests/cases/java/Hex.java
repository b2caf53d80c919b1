// run: -usedp z3
// expect: verified
// why: an octal initializer of a static field is read as the number it is

class Hex {
    private static int n = 020;
    /*: private static specvar s :: int = "16";
        vardefs "s == n"; */
}
