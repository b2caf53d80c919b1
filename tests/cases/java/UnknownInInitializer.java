// run: -usedp test_valid
// expect: refused
// why: the conversion of an initializer gives up half-way, which must end in the message, not a crash
// prints: Unknown non-dotted variable or classname missing
class UnknownInInitializer {
    static void m() {
        int x = missing;
    }
}
