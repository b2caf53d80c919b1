lemma Sup_OfGhost_m_1: "([|(ALL xObj. (xObj:Object));
((Sup_OfGhost Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' (x <= (sup x y))))"
by simp

lemma Sup_OfGhost_m_1: "!!y x Array_arrayState Object_alloc Array Sup_OfGhost Object. ([|(ALL xObj. (xObj:Object));
((Sup_OfGhost Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' (x <= (x y))))"
by simp
