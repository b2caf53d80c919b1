// run: -usedp z3
// expect: refused
// why: a for-each loop is named where it is met, with the loop to write instead
// prints: /LaterJava_ForEach.java, line 11: Parsing.Parse_error("for-each loops are not supported; write a while loop")

class LaterJava {
    public static int count(Object[] a)
    /*: requires "a ~= null & 0 <= a..Array.length" ensures "result = a..Array.length" */
    {
        int n = 0;
        for (Object o : a) {
            n = n + 1;
        }
        return n;
    }
}
