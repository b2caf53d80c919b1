// run: -usedp z3:TimeOut=2
// expect: refused
// why: a native method is not one that does nothing
// prints: Native method

class NativeMethod {
    public static int x;

    public static native void scramble();

    public static void m() {
        scramble();
    }
}
