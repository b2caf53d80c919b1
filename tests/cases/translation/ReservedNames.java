// run: -usedp z3
// expect: verified
// run: -resilient -usedp z3
// why: names that only look reserved are accepted; Window is the twin of ReservedNames_Hidden

class ReservedNames {
    public static int next(int old_count)
    /*: ensures "result = old_count + 1" */
    {
        int result = old_count + 1;
        return result;
    }

    public static void witness() {
        {
            //: pickWitness n :: int suchThat "n = 5";
            //: noteThat "EX (k::int). 4 < k";
        }
    }
}

class Window {
    public static boolean shown;

    public static void hide()
    /*: modifies shown ensures "True" */
    {
        shown = true;
    }

    public static void show()
    /*: modifies "Window.shown" ensures "~ Window.shown" */
    {
        shown = false;
    }
}
