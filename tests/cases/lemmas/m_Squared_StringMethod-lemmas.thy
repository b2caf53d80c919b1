theory "m_Squared_StringMethod-lemmas" imports Vanto begin

lemma p: "!!x. ((intless 0 x) ==> (intless 0 (inttimes x x)))"
  by ("simp" add: mult_pos_pos)

end
