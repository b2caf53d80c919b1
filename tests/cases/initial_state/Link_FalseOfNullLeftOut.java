// run: -resilient Link_FalseOfNull.java -method Link.m -usedp z3
// beside: Link_FalseOfNull.java
// expect: failed
// why: -resilient leaves out each invariant that the facts about null refute, so the method assumes no False and its wrong postcondition is not proved
// prints: Link_FalseOfNull.java, line 14: The invariant NotNull of Link is false of null
// prints: Link_FalseOfNull.java, line 15: The invariant SomeOther of Link is false of null
// prints: Link_FalseOfNull.java, line 16: The invariant EachOther of Link is false of null
// prints: Link_FalseOfNull.java, line 17: The invariant Kept of Link is false of null
// prints: Link_FalseOfNull.java, line 18: The invariant Picked of Link is false of null
// prints: 0 of 1 methods
// never-prints: SUCCEEDED

class LinkLeftOut {
}
