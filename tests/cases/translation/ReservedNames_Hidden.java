// run: -usedp z3
// run: -resilient -usedp z3
// expect: refused or failed
// why: a public variable named hidden would be exempt from frame conditions; -resilient leaves it out, and a method that needs it fails beside its twin Window in ReservedNames
// prints: Reserved name hidden in Window
// never-prints: Failure("TypeReconstruct

class Window {
    public static boolean hidden;

    public static void hide() {
        hidden = true;
    }

    public static void show()
    /*: modifies "Window.hidden" ensures "~ Window.hidden" */
    {
        hidden = false;
    }
}
