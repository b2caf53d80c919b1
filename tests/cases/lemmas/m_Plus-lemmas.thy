theory PendingVC = Vanto:

lemma Plus_m_1: "!!y x Plus_f Plus_g Array_arrayState Object_alloc Array Plus Object. ([|(ALL xObj. (xObj:Object));
((Plus Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (ALL a b. ((Plus_g a b) = (Plus_f a b))))|] ==>
    (comment ''ProcedureEndPostcondition'' ((Plus_f x y) = (Plus_g x y))))"
by auto


end
