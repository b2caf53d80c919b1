// run: -timeout 3 -usedp z3
// expect: refused
// why: one variable of both classes could only be null, and the loop body would go unchecked
// prints: Local variable x is declared as SiblingLocals and as Other

class SiblingLocals {
    SiblingLocals next;

    static void m(SiblingLocals first) {
        {
            SiblingLocals x = first;
            while /*: inv "x : SiblingLocals" */ (x != null) {
                //: assert "False"
                x = x.next;
            }
        }
        { Other x = null; }
    }
}

class Other {}
