// run: -method C.m -usedp coq
// run: -method C.m -usedp isa
// standins: Isabelle cannot be installed
// expect: failed
// why: the static C.x and the formal C_x are two variables, though both would print as C_x

class C {
    public static int x;

    public static void m(int C_x) {
        //: assert "x = C_x";
    }
}
