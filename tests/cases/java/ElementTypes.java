// run: -method ElementTypes.test -usedp z3:TimeOut=2
// run: -method ElementTypes.cast -usedp z3:TimeOut=2
// expect: refused
// why: an array of objects is no array of ElementTypes, but all arrays are of one class in the model
// prints: has the array type ElementTypes[]

class ElementTypes {
    public static boolean test() /*: ensures "result" */ {
        Object o = new Object[1];
        return o instanceof ElementTypes[];
    }

    public static void cast() {
        Object o = new Object[1];
        ElementTypes[] a = (ElementTypes[]) o;
    }
}
