theory PendingVC = Vanto:

lemma Image_m_1: "!!Image_R Image_T Image_S Array_arrayState Object_alloc Array Image Object. ([|(ALL xObj. (xObj:Object));
((Image Int Array) === {null});
(null:Object_alloc);
(comment ''unalloc_lonely'' (ALL x. ((x~:Object_alloc) --> ((ALL z i. ((arrayRead Array_arrayState z i) ~= x)) & (ALL j. ((arrayRead Array_arrayState x j) = null))))));
(comment ''ProcedurePrecondition'' (ALL a b. (((a, b) : Image_S) --> (a~:Image_T))))|] ==>
    (comment ''ProcedureEndPostcondition'' ((Image_R `` (Image_S``Image_T)) === {})))"
by auto

end
