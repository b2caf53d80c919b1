// run: -resilient Link_FalseOfNull.java -method Link.m -usedp z3
// beside: Link_FalseOfNull.java
// expect: failed
// why: -resilient goes past no invariant that the initial state does not show, so the method that assumes them is not verified
// prints: Link_FalseOfNull.java, line 14: The invariant NotNull of Link is not shown to hold in the initial state
// prints: Link_FalseOfNull.java, line 15: The invariant SomeOther of Link is not shown to hold in the initial state
// prints: Link_FalseOfNull.java, line 16: The invariant EachOther of Link is not shown to hold in the initial state
// prints: Link_FalseOfNull.java, line 17: The invariant Kept of Link is not shown to hold in the initial state
// prints: Link_FalseOfNull.java, line 18: The invariant Picked of Link is not shown to hold in the initial state
// never-prints: SUCCEEDED

class LinkLeftOut {
}
