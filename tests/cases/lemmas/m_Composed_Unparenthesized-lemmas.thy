theory PendingVC = Vanto:

lemma Composed_Unparenthesized_m_1: "!!Composed_Unparenthesized_R Composed_Unparenthesized_T Composed_Unparenthesized_S Array_arrayState Object_alloc Array Composed_Unparenthesized Object. ([|(ALL xObj. (xObj:Object));
((Composed_Unparenthesized Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (ALL a b. (((a, b) : Composed_Unparenthesized_S) --> (a~:Composed_Unparenthesized_T))))|] ==>
    (comment ''ProcedureEndPostcondition'' ((Composed_Unparenthesized_R `` Composed_Unparenthesized_S `` Composed_Unparenthesized_T) === {})))"
by blast


end
