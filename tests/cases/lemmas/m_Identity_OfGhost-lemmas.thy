lemma identity: "!!x Array_arrayState Object_alloc Array Identity_OfGhost Object. ([|(ALL xObj. (xObj:Object));
((Identity_OfGhost Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' ((id x) = x)))"
sorry
