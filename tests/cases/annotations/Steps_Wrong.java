// run: -usedp z3
// expect: refused
// why: each mistake is told once, at its line: a goal of cases or witness that is an integer (not again for each check made from it), an abstract assignment of the wrong type or to a variable declared nowhere, and a name that two classes declare
// prints: Steps_Wrong.java, line 23: Type error; in the body of procedure Steps.cases: "a + 1"
// prints: Steps_Wrong.java, line 24: Type error; in the body of procedure Steps.cases: "a * a"
// prints: Steps_Wrong.java, line 25: Type error; in the body of procedure Steps.cases: "a < a"
// prints: Steps_Wrong.java, line 26: resolveAst.res_lhs1: Could not resolve lhs 'h' of assignment in Steps.
// prints: Steps_Wrong.java, line 27: Ambiguous name count; did you mean Other.count or Another.count?
// prints: Steps_Wrong.java, line 33: Type error; in the body of procedure Steps.marked: "a = a"
// prints: There were 6 warnings.
// never-prints: Warning: Type error;
// never-prints: Warning: resolveAst.res_lhs1
// never-prints: Warning: Ambiguous name

class Steps {
    /*: public static ghost specvar g :: int;
        public static ghost specvar done :: bool;
        public ghost specvar mark :: int; */

    public static void cases(int a)
    /*: modifies g, done ensures "0 <= g & done" */
    {
        //: cases "0 < a", "a <= 0" for "a + 1";
        //: witness "a * a" for "a * a";
        //: g := "a < a";
        //: h := "a";
        //: assert "count = count";
    }

    public void marked(int a)
    /*: modifies mark ensures "this..mark = a" */
    {
        //: mark := "a = a";
    }
}

class Other {
    //: public static ghost specvar count :: int;
}

class Another {
    //: public static ghost specvar count :: int;
}
