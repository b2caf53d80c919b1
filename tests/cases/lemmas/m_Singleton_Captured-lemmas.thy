theory PendingVC = Vanto:

lemma pair_1: "!!p_1 Array_arrayState Object_alloc Array Singleton_Captured Object. ([|(ALL xObj. (xObj:Object));
((Singleton_Captured Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' ({(x, y). ((x, y) = p_1)} === {p_1})))"
by (cases p_1) auto

lemma pair_2: "!!p_2 Array_arrayState Object_alloc Array Singleton_Captured Object. ([|(ALL xObj. (xObj:Object));
((Singleton_Captured Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' ({(x, y). ((x, y) = p_2)} === {p_2})))"
by (cases p_2) auto

lemma pair_3: "!!p_3 Array_arrayState Object_alloc Array Singleton_Captured Object. ([|(ALL xObj. (xObj:Object));
((Singleton_Captured Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' ({(x, y). ((x, y) = p_3)} === {p_3})))"
by (cases p_3) auto

lemma pair_4: "!!p_4 Array_arrayState Object_alloc Array Singleton_Captured Object. ([|(ALL xObj. (xObj:Object));
((Singleton_Captured Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' ({(x, y). ((x, y) = p_4)} === {p_4})))"
by (cases p_4) auto

end
