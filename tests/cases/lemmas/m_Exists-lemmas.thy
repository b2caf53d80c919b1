theory PendingVC = Vanto:

lemma Exists_m_1: "!!x Array_arrayState Object_alloc Array Exists Object. ([|(ALL xObj. (xObj:Object));
((Exists Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))))|] ==>
    (comment ''ProcedureEndPostcondition'' (EX i. (0 <= (inttimes x x)))))"
by simp


end
