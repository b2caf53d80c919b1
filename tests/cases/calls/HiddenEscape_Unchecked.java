// run: -hidden -method Store.leak -usedp z3:TimeOut=2
// run: -hidden -method Store.handOver -usedp z3:TimeOut=2
// expect: failed
// why: a hidden object must not leave its class as a result or as the argument of a constructor
// prints: obj should not be hidden

class Item {
    public Item() { }
}

class Label {
    public Label(Item item) { }
}

class Store {
    public static Item leak() {
        return new /*: hidden */ Item();
    }

    public static void handOver() {
        Label label = new Label(new /*: hidden */ Item());
    }
}
