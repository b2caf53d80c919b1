lemma Least_m_1: "!!n Array_arrayState Object_alloc Array Least Object. ([|(ALL xObj. (xObj:Object));
((Least Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (0<=n))|] ==>
    (comment ''ProcedureEndPostcondition'' (EX x. (ALL y. ((0<=y) --> ((x<=y) & (x<=n)))))))"
by auto
