theory PendingVC = Vanto:

lemma Interval_m_1: "!!p Array_arrayState Object_alloc Array Interval Object Interval_next. ([|((fieldRead Interval_next null) = null);
(ALL xObj. (xObj:Object));
((Interval Int Array) === {null});
(null:Object_alloc);
(comment ''field_pointsto'' (pointsto Interval Interval_next Interval));
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL y. ((fieldRead Interval_next y) ~= x)) & (ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & ((fieldRead Interval_next x) = null) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (p~=null));
(comment ''p_type'' (p:Interval));
(comment ''p_type'' (p:Object_alloc))|] ==>
    (comment ''ProcedureEndPostcondition'' (p : {(fieldRead Interval_next p), p})))"
by simp


end
