// run: -usedp z3
// expect: refused
// why: a public variable named hidden would be exempt from frame conditions
// prints: Reserved name hidden in Window

class Window {
    public static boolean hidden;

    public static void hide() {
        hidden = true;
    }
}
