lemma Identity_Qualified_m_1: "!!x Array_arrayState Object_alloc Array Identity_Qualified Object. ([|(ALL xObj. (xObj:Object));
((Identity_Qualified Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' ((x) = x)))"
by simp

lemma Identity_Qualified_m_1: "!!Fun.id x Array_arrayState Object_alloc Array Identity_Qualified Object. ([|(ALL xObj. (xObj:Object));
((Identity_Qualified Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' ((Fun.id x) = x)))"
by simp
