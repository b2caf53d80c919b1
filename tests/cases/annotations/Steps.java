// run: -usedp z3
// expect: verified
// why: the twin of Steps_Wrong, whose goals of cases and witness claim integers, whose abstract assignments name what is declared nowhere or give values of the wrong type, and which names a variable that two classes declare

class Steps {
    /*: public static ghost specvar g :: int;
        public static ghost specvar done :: bool;
        public ghost specvar mark :: int; */

    public static void cases(int a)
    /*: modifies g, done ensures "0 <= g & done" */
    {
        //: cases "0 < a", "a <= 0" for "0 <= a * a";
        //: witness "a * a" for "EX (k::int). 0 <= k";
        //: g := "a * a";
        //: done := "True";
        //: assert "Other.count = Another.count | Other.count ~= Another.count";
    }

    public void marked(int a)
    /*: modifies mark ensures "this..mark = a" */
    {
        //: mark := "a";
    }
}

class Other {
    //: public static ghost specvar count :: int;
}

class Another {
    //: public static ghost specvar count :: int;
}
