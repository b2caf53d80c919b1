// run: -timeout 3 -usedp z3
// expect: failed
// why: an object of an interface may be of any class

interface Shape {}
class Square implements Shape {}

class Subtypes {
    public static void test(Shape p) {
        if (p instanceof Square) {
            //: assert "False";
        }
    }
}
