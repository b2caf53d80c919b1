theory PendingVC = Vanto:

lemma Reading_Compact_m_1: "!!Reading_Compact_g p Array_arrayState Object_alloc Array Reading_Compact Object. ([|(\<forall> xObj. (xObj\<in>Object));
((Reading_Compact \<inter> Array) === {null});
(null\<in>Object_alloc);
(comment ''unalloc_lonely'' (\<forall> x. ((x\<notin>Object_alloc) --> ((\<forall> z i. ((arrayRead Array_arrayState z i) \<noteq> x)) \<and> (\<forall> j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (p\<noteq>null));
(comment ''ProcedurePrecondition'' ((Reading_Compact_g p) = 1));
(comment ''p_type'' (p\<in>Reading_Compact));
(comment ''p_type'' (p\<in>Object_alloc))|] ==>
    (comment ''ProcedureEndPostcondition'' ((Reading_Compact_g p) \<noteq> 0)))"
by simp


end
