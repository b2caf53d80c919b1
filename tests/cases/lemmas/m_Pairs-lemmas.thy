theory PendingVC = Vanto:

lemma Pairs_m_1: "!!a b c Array_arrayState Object_alloc Array Pairs Object. ([|(ALL xObj. (xObj:Object));
((Pairs Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (intless c b))|] ==>
    (comment ''ProcedureEndPostcondition'' ((a, b) : {p_1. (EX x y. ((p_1 = (x, y)) & (intless c y)))})))"
by auto


end
