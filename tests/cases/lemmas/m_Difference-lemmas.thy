theory PendingVC = Vanto:

lemma Difference_m_1: "!!x y Array_arrayState Object_alloc Array Difference Object. ([|(ALL xObj. (xObj:Object));
((Difference Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (0<=y))|] ==>
    (comment ''ProcedureEndPostcondition'' ((x-y) <= x)))"
by simp


end
