theory PendingVC = Vanto:

lemma Composed_m_1: "!!Composed_R Composed_T Composed_S Array_arrayState Object_alloc Array Composed Object. ([|(ALL xObj. (xObj:Object));
((Composed Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (ALL a b. (((a, b) : Composed_S) --> (a~:Composed_T))))|] ==>
    (comment ''ProcedureEndPostcondition'' ((Composed_R `` (Composed_S``Composed_T)) === {})))"
by blast


end
