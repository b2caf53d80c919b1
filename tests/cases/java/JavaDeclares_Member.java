// run: -resilient -usedp z3
// expect: failed
// why: a member that only a class of Java's own declares is not known, so its use is refused at its line and, under -resilient, left out, and the method that needs it fails
// prints: JavaDeclares_Member.java, line 11: Could not find method getMessage in class Oops
// prints: Verified 0 of 1 methods
class Oops extends RuntimeException {}

class Messages {
    public static Object of(Oops o)
    /*: ensures "result = null" */ {
        return o.getMessage();
    }
}
