theory "m_Sums-lemmas" imports Vanto begin

lemma h: "!!xa x0a. ((xa = x0a) ==> ((intplus 0 xa) = (intplus 0 x0a)))" by simp

end
