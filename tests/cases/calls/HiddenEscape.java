// run: -hidden -usedp z3
// expect: verified
// why: objects that are not hidden may be returned and passed to constructors

class Item { }

class Label {
    public Label(Item item) { }
}

class Store {
    //: invariant "hidden <= Object.alloc"

    public static Item fresh() {
        return new Item();
    }

    public static Item pass(Item item) {
        Label label = new Label(item);
        return item;
    }
}
