theory PendingVC = Vanto:

lemma Members_m_1: "!!zero member Array_arrayState Object_alloc Array Members Object. ([|(ALL xObj. (xObj:Object));
((Members Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (intless member zero))|] ==>
    (comment ''ProcedureEndPostcondition'' (intless member (intplus zero 1))))"
by simp


end
