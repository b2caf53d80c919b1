theory PendingVC = Vanto:

lemma Plus_BindsIntplus_m_1: "!!y x Plus_BindsIntplus_g intplus Array_arrayState Object_alloc Array Plus_BindsIntplus Object. ([|(ALL xObj. (xObj:Object));
((Plus_BindsIntplus Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (intplus=Plus_BindsIntplus_g))|] ==>
    (comment ''ProcedureEndPostcondition'' ((intplus x y) = (Plus_BindsIntplus_g x y))))"
by simp


end
