theory PendingVC = Vanto:

lemma Singleton_m_1: "!!Singleton_q Array_arrayState Object_alloc Array Singleton Object. ([|(ALL xObj. (xObj:Object));
((Singleton Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' ({p. (EX x y. ((p = (x, y)) & (p=Singleton_q)))} === {Singleton_q})))"
by auto


end
