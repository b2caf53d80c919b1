lemma Identity_m_1: "!!h v Array_arrayState Object_alloc Array Identity Object. ([|(ALL xObj. (xObj:Object));
((Identity Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (ALL w. ((h w) = w)))|] ==>
    (comment ''ProcedureEndPostcondition'' ((h v) = v)))"
by auto
