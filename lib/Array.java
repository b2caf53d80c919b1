// The class of all arrays. Vanto reads this file in every run, unless the program has a class Array
// of its own.
public class Array {
    public /*: readonly */ int length;

    // The element at each index.
    //: public ghost specvar arrayState :: "int => obj";
}
