lemma earlier: "!!n b7 b6 b5 b4 b3 b2 b1 b0 Array_arrayState Object_alloc Array Alike Object. ([|(ALL xObj. (xObj:Object));
((Alike Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (0<=b0));
(comment ''ProcedurePrecondition'' (0<=b1));
(comment ''ProcedurePrecondition'' (0<=b2));
(comment ''ProcedurePrecondition'' (0<=b3));
(comment ''ProcedurePrecondition'' (0<=b4));
(comment ''ProcedurePrecondition'' (0<=b5));
(comment ''ProcedurePrecondition'' (0<=b6));
(comment ''ProcedurePrecondition'' (0<=b7));
(comment ''ProcedurePrecondition'' ((intplus (intplus (intplus b0 b1) b2) b3) <= n))|] ==>
    (comment ''ProcedureEndPostcondition'' (0<=n)))"
by (simp, arith)
