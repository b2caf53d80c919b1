// run: -timeout 3 -usedp z3
// expect: refused
// why: creating a Sub runs the constructor of its superclass, which changes the count
// prints: Constructing Sub runs the constructor of its superclass

class SuperConstructor {
    public static int count;

    public SuperConstructor() /*: modifies count ensures "count = old count + 1" */ {
        count = count + 1;
    }

    public static void m() /*: modifies "Object.alloc" ensures "count = old count" */ {
        Sub sub = new Sub();
    }
}

class Sub extends SuperConstructor {}
