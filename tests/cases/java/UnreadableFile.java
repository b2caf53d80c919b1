// run: Missing.java -resilient -usedp z3
// run: /dev/zero -usedp z3
// expect: refused
// prints: Cannot read Java file
// never-prints: failed to parse
// why: a file left out would verify less than was asked, under any option; /dev/zero never ends

class UnreadableFile {
    static int id(int x) /*: ensures "result = x" */ {
        return x;
    }
}
