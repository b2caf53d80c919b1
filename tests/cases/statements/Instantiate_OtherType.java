// run: -usedp z3:TimeOut=2
// run: -resilient -usedp z3:TimeOut=2
// expect: refused or failed
// why: what holds of all booleans may not be instantiated with integers, nor a sum with a truth
// prints: Instantiate_OtherType.java, line 13: Type error; in the instance of the fact
// prints: Instantiate_OtherType.java, line 18: Type error; in the instance of the fact
// prints: tried to match type
// never-prints: Failure("TypeReconstruct

class Instantiate {
    public static void pigeons()
    {
        //: instantiate "ALL (x::bool) (y::bool) (z::bool). x = y | y = z | x = z" with "1", "2", "3";
        //: assert "False";
    }

    public static void sum() {
        //: instantiate "ALL y. y + 0 = y" with "True";
        //: assert "False";
    }
}
