lemma Least_OfNat_m_1: "!!Array_arrayState Object_alloc Array Least_OfNat Object. ([|(ALL xObj. (xObj:Object));
((Least_OfNat Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' (EX x. (ALL y. ((x<=y) & (x<=nat))))))"
sorry
