// The specification variables of all objects. Vanto reads this file in every run, unless the
// program has a class Object of its own.
public class Object {
    // The objects created so far; null counts as one.
    //: public static ghost specvar alloc :: objset = "{null}";

    // The token of the class that has incorporated this object.
    //: public ghost specvar owner :: obj;
}
