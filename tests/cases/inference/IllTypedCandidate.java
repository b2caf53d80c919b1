// run: -method Sets.count -infer TimeOut=300 -timeout 60 -usedp z3
// expect: verified
// why: `{}` puts A and R into one class; the candidates that confuse them just fail
// prints: ] ((Sets_R :: obj set) = {})
// never-prints: type error

class Sets {
    /*: public static ghost specvar A :: objset;
        public static ghost specvar R :: "(obj * obj) set"; */

    public static int count(int n)
    /*: requires "0 <= n & A = {} & R = {}"
        ensures "result = n" */
    {
        int i = 0;
        while (i < n) {
            i = i + 1;
        }
        return i;
    }
}
