theory PendingVC = Vanto:

lemma Another_m_1: "!!Another_n Array_arrayState Object_alloc Array Another Object. ([|(ALL (xObj::obj). ((xObj::obj) : (Object :: obj set)));
(((Another Int Array) :: obj set) = ({null} :: obj set));
((null::obj) : (Object_alloc :: obj set));
(comment ''unalloc_lonely'' (ALL (x::obj). (((x::obj) ~: (Object_alloc :: obj set)) --> ((ALL (z::obj) (i::int). (((arrayRead Array_arrayState z i) :: obj) ~= (x::obj))) & (ALL (j::int). (((arrayRead Array_arrayState x j) :: obj) = (null::obj)))))))|] ==>
    (comment ''ProcedureEndPostcondition'' (EX (k::int). ((k::int) ~= (Another_n::int)))))"
by (simp, presburger)

end
