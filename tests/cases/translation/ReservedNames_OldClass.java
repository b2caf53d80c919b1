// run: -usedp z3
// expect: refused
// why: old_Counter.n would be taken for the value of Counter.n on entry
// prints: Reserved name old_Counter

class Counter {
    public static int n;
}

class old_Counter {
    public static int n;

    public static void test() {
        //: assert "old_Counter.n = Counter.n";
    }
}
