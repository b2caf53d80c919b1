// run: -usedp z3:TimeOut=2
// expect: refused
// why: what holds of all booleans may not be instantiated with integers

class Instantiate {
    public static void pigeons() {
        //: instantiate "ALL (x::bool) (y::bool) (z::bool). x = y | y = z | x = z" with "1", "2", "3";
        //: assert "False";
    }
}
