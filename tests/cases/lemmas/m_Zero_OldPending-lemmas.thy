theory PendingVC = Vanto:

lemma Zero_OldPending_m_1: "([|(ALL xObj. (xObj:Object));
((Zero_OldPending Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' (zero=0)))"
by simp


end
